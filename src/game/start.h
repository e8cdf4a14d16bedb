#pragma once
// The game start: the Load of the game window.

namespace lv {

struct Game;

// Prepares the game for the GameMode already written into g.w.mode, with g.w.screenWidth and
// screenHeight set to the display's size. Ends the program on a bad data file.
void InitGame(Game& g);

}  // namespace lv
