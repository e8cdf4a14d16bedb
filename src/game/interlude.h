#pragma once
// The next-level interlude (WndNextLevel): its state and its handlers. The window in ui/ only
// shows what this decides.

#include <cstdint>
#include <string>

#include "game/clock.h"

namespace lv {

struct Game;

struct InterludeState {
  bool shown = false;     // WndNextLevel is visible
  Timer msgTimer;         // fires once per interlude
  std::string text;       // lblWelldone
  std::int32_t left = 0;  // twips
  std::int32_t top = 0;
};

// `Create` of WndNextLevel: begins the interlude for the current levelNumber.
void InterludeCreate(Game& g);
// The Timer event of msgTimer: ends the interlude and starts the next level.
void InterludeTimer(Game& g);
// The KeyPress event of WndNextLevel: 27 (Esc) ends the program.
void InterludeKeyPress(Game& g, int charCode);

}  // namespace lv
