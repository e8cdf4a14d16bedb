#include "game/tick.h"

#include "game/game.h"

namespace lv {

void MainTick(Game& g) { ++g.tickSerial; }

}  // namespace lv
