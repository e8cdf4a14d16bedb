#pragma once
// The game start, when the game window first shows.

namespace lv {

struct Game;

// Prepares the game for the chosen GameMode and the battlefield's size (DeliverGameChoice and
// DeliverFieldSize, game/controls.h; a test may set them directly). Ends the program on a bad data
// file.
void InitGame(Game& g);

}  // namespace lv
