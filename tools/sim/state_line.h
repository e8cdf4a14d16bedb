#pragma once
// One line of a recorded game: the game's state after a tick and what happened during it, as one
// JSON object. Flags are written as -1 and 0, numbers as the game stores them.

#include <cstdint>
#include <string>

#include "recorders.h"

namespace lv {
struct Game;
}

namespace lv::sim {

// Appends the line for tick `tick` (0: the game start). `ran` tells whether a main tick ran.
void AppendStateLine(std::string& out, const Game& g, std::int64_t tick, bool ran, const Happenings& h);
// Appends the last line of a run whose program has been ended after tick `tick`.
void AppendEndLine(std::string& out, const Game& g, std::int64_t tick, const Happenings& h);

}  // namespace lv::sim
