#pragma once
// A simple pilot for plane 0, flown through the mouse as a player would: the simulator's playtest
// and the sound recorder play their games with it.

#include <cstdint>

namespace lv {

struct Game;
struct World;

// Where the pilot wants plane 0's centre: over the live enemy nearest the planes that is still far
// enough below to be shot, moved aside when an enemy laser or an enemy near the top lies in that
// column.
std::int32_t AutopilotX(const World& w);

// One tick's input: the mouse to AutopilotX, and a shot at every other tick.
void FlyAutopilot(Game& g, std::int64_t tick);

}  // namespace lv
