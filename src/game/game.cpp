#include "game/game.h"

namespace lv {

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
