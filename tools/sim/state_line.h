#pragma once
// One line of a recorded game: the game's state after a tick and what happened during it, as one
// JSON object. Flags are written as -1 and 0, numbers as the game stores them.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "recorders.h"

namespace lv {
struct Game;
}

namespace lv::sim {

// Writes the lines of one game. The line of the tick before is kept and written over: lines have
// the same members in the same order from tick to tick, so a long game allocates next to nothing.
class StateLines {
 public:
  // Appends the line for tick `tick` (0: the game start). `ran` tells whether a main tick ran.
  void AppendState(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h);
  // Appends the last line of a run whose program has been ended after tick `tick`.
  void AppendEnd(std::string& out, const Game& g, std::int64_t tick, const Happenings& h);

  // A line keeps its members in the order written, and the game's floats as floats, so that each is
  // written with the fewest digits that read back to the same float.
  using Line = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                    std::uint64_t, float>;

 private:
  Line line_;
};

}  // namespace lv::sim
