#pragma once
// How a kill reaches a level's kill instructions, written once for the game and the level tool's
// check: the kill count goes up by one, then each kill instruction, in file order, whose trigger
// equals the count as it stands when the pass reaches it runs. An instruction may set the count,
// and the rest of the pass compares the new count.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace lv {

// The largest kill count: a count that has reached it stays and reaches no trigger.
inline constexpr std::int16_t kMaxKillCount = 32767;

// One kill's pass. `nextWithTrigger(trigger, from)` gives the index of the first kill instruction
// at or after `from` whose trigger is `trigger`, or nothing; `run(index)` runs it and returns false
// to stop the pass (the program ended). `killCount` is read again after every instruction. False
// when the count could not grow, and nothing ran.
template <class NextWithTrigger, class Run>
bool StepKillTriggers(std::int16_t& killCount, NextWithTrigger&& nextWithTrigger, Run&& run) {
  if (killCount == kMaxKillCount) return false;
  ++killCount;
  for (std::size_t from = 0;;) {
    const std::optional<std::size_t> next = nextWithTrigger(static_cast<std::int32_t>(killCount), from);
    if (!next) break;
    from = *next + 1;
    if (!run(*next)) break;
  }
  return true;
}

}  // namespace lv
