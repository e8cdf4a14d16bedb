#pragma once
// The main tick: one beat of the 50 ms game clock.

namespace lv {

struct Game;

void MainTick(Game& g);

}  // namespace lv
