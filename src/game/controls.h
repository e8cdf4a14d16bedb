#pragma once
// Keyboard and mouse of the game window, the pause and the cheat codes, and the routing through
// which the windows and the simulator deliver every input event.

#include <cstdint>

#include "game/world.h"

namespace lv {

struct Game;

// Key codes as the game knows them; letters are their upper-case ASCII code.
inline constexpr int kKeyEnter = 13;  // the keypad's Enter too
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeySpace = 32;  // Space, Up and Down reach the game but move nothing
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyUp = 38;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyDown = 40;
inline constexpr int kKeyP = 80;

// Handlers of the game window's events.
void KeyDown(Game& g, int keyCode);
void KeyPress(Game& g, char character);
void MouseMove(Game& g, std::int32_t xTwips);
void MouseDown(Game& g);
void PauseGame(Game& g);

// The only way input reaches the game. Events go to the battle while it takes input, key presses
// to the interlude while it is shown, and nothing anywhere once the program has ended.
void DeliverKeyDown(Game& g, int keyCode);
void DeliverKeyPress(Game& g, int charCode);
void DeliverMouseMove(Game& g, std::int32_t xTwips);
void DeliverMouseDown(Game& g);
// A pad's south button while the interlude runs: in a local game the next level starts at once,
// as when the interlude's timer fires. A network game keeps its interlude's time.
void DeliverInterludeEnd(Game& g);

// What the title window tells the game, by the same path: the program has started (its build
// number; the debug cheat off), which game the player chose, and the battlefield's size, twips
// (the display the game window fills; given before the game start).
void DeliverProgramStart(Game& g, std::int16_t buildNumber);
void DeliverGameChoice(Game& g, GameMode mode);
void DeliverFieldSize(Game& g, std::int32_t widthTwips, std::int32_t heightTwips);

}  // namespace lv
