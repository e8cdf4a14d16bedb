#include "recorders.h"

namespace lv::sim {

std::string RunPlace::Text() const {
  if (event >= 0) return "after tick " + std::to_string(tick) + ", at events[" + std::to_string(event) + "]";
  if (tick == 0) return "at the game start";
  return "in tick " + std::to_string(tick);
}

double ListedRandom::Next() {
  if (next_ >= draws_.size()) {
    throw RunError("the scenario's random draws ran out " + place_.Text() + " (all " +
                   std::to_string(draws_.size()) + " used)");
  }
  return draws_[next_++];
}

}  // namespace lv::sim
