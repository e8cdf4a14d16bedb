#include "game/game.h"

namespace lv {

int Draw(Game& g, int n) { return static_cast<int>(FloorToInt(g.services.rng->Next() * n)); }

void Game::Message(const std::string& text) {
  if (services.dialogs != nullptr) {
    services.dialogs->Message(text);
  }
}

void Game::End() {
  ended = true;
  MainAutomation.SwitchOff();
  interlude.msgTimer.SwitchOff();
  if (services.program != nullptr) {
    services.program->EndProgram();
  }
}

}  // namespace lv
