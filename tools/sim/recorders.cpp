#include "recorders.h"

namespace lv::sim {

double ListedRandom::Next() {
  if (next_ >= draws_.size()) {
    throw RunError("the scenario's random draws ran out at tick " + std::to_string(tick_) + " (all " +
                   std::to_string(draws_.size()) + " used)");
  }
  return draws_[next_++];
}

}  // namespace lv::sim
