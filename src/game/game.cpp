/*
 * Gives the game its random draw and its ways out to the player and the program. Boxes and
 * questions go through the dialogs service, and boxesOpen counts those not yet closed so that
 * MayGoOn holds the game meanwhile. Without the service, the callback runs at once, with No for a
 * question.
 */
#include "game/game.h"

#include <utility>

namespace lv {

int RandomBelow(Game& g, int n) { return static_cast<int>(FloorToInt(g.services.rng->Next() * n)); }

void Game::PostBox(const std::string& text, std::function<void()> closed) {
  if (services.dialogs == nullptr) {
    if (closed) closed();
    return;
  }
  ++boxesOpen;
  services.dialogs->PostBox(text, [this, closed = std::move(closed)] {
    --boxesOpen;
    if (closed) closed();
  });
}

void Game::Ask(const std::string& text, std::function<void(bool)> answered) {
  if (services.dialogs == nullptr) {
    if (answered) answered(false);
    return;
  }
  ++boxesOpen;
  services.dialogs->Ask(text, [this, answered = std::move(answered)](bool yes) {
    --boxesOpen;
    if (answered) answered(yes);
  });
}

void Game::EndAfterBox(const std::string& text) {
  // Taken before ended is set, so a game that had already ended does not call End again when the
  // box closes.
  const bool wasEnded = ended;
  // Nothing runs behind the box; the program itself ends only once it has been read.
  ended = true;
  tickClock.SwitchOff();
  interlude.msgTimer.SwitchOff();
  PostBox(text, [this, wasEnded] {
    if (!wasEnded) End();
  });
}

void Game::End() {
  ended = true;
  tickClock.SwitchOff();
  interlude.msgTimer.SwitchOff();
  if (services.program != nullptr) {
    services.program->EndProgram();
  }
}

}  // namespace lv
