#include "game/controls.h"

#include "game/game.h"

namespace lv {

void KeyDown(Game& g, int keyCode) {
  if (keyCode == kKeyEsc) g.End();
}
void KeyPress(Game&, char) {}
void MouseMove(Game&, std::int32_t) {}
void MouseDown(Game&) {}
void PauseGame(Game&) {}

}  // namespace lv
