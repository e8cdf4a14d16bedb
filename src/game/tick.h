#pragma once
// The main tick: one beat of the 50 ms game clock.

namespace lv {

struct Game;
class LaserTargets;

void MainTick(Game& g);
// The same tick with the player lasers' targets found by `targets` (MainTick uses the column
// index); the tests compare it with a plain scan of every enemy slot.
void MainTick(Game& g, LaserTargets& targets);

}  // namespace lv
