#pragma once
// Keyboard and mouse of the game window, the pause and the cheat codes.

#include <cstdint>

namespace lv {

struct Game;

// Key codes as the game knows them.
inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyEsc = 27;
inline constexpr int kKeyLeft = 37;
inline constexpr int kKeyRight = 39;
inline constexpr int kKeyP = 80;

void KeyDown(Game& g, int keyCode);
void KeyPress(Game& g, char character);
void MouseMove(Game& g, std::int32_t xTwips);
void MouseDown(Game& g);
void PauseGame(Game& g);

}  // namespace lv
