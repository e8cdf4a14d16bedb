#pragma once
// Where each plane stands, as the player is told it: the rules keep counting lives below zero and
// never say "out" themselves, so what the status shows is read from their flags here.

#include "game/world.h"

namespace lv {

// The plane will not fly again in this game: it is down with no life to come back on.
bool PlaneIsOut(const World& w, int p);

// The lives a plane has left as a player counts them, the one it flies included: at least 1 while it
// is not out, since the rules' count of 0 (each plane's one life in a network game) or below (a
// script, a cheat) still flies a last life; 0 once it is out.
int LivesShown(const World& w, int p);

// A local game (one player, or two on one computer) with no plane left in it: "Game over".
bool LocalGameOver(const World& w);

// This side's own plane is out of a network game, which goes on for the other side.
bool LocalPlaneOutOfNetworkGame(const World& w);

// A local level whose wave is spent (all its enemies have come) and whose sky is empty (each has
// left through the top or finished exploding): no kill can come any more, so the level cannot end,
// whatever its script still waits for. The rules let such a level run on with nothing in it.
bool LevelCanNoLongerEnd(const World& w);

}  // namespace lv
