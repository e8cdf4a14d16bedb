#include "levels/interlude.h"

#include "game/game.h"

namespace lv {

void InterludeCreate(Game&) {}
void InterludeTimer(Game&) {}
void InterludeKeyPress(Game& g, int charCode) {
  if (charCode == 27) g.End();
}

}  // namespace lv
