#pragma once
// A game on the real clock whose tick only counts.

#include "game/game.h"
#include "ui/game_clock.h"

namespace lv::test {

struct CountingClock {
  CountingClock() {
    clock.tick = [this](Game&) { ++ticks; };
    g.tickClock.SetInterval(50);
    g.tickClock.SwitchOn();
  }

  Game g;
  GameClock clock{g};
  int ticks = 0;
};

}  // namespace lv::test
