#pragma once
// The picture of the game window: the background, every visible sprite of the model, and the
// status over them.

#include <QPainter>

#include "ui/sprite_art.h"

namespace lv {

struct Game;

// Paints one frame. `fraction` (0..1) is how far time has gone from the last tick towards the
// next: enemies and lasers that the last tick moved are drawn that far between their two tick
// positions; everything else is drawn where it is now. The painter's device is the window (or an
// image of its size) and is cleared to black first.
void PaintGame(QPainter& painter, const Game& g, const SpriteArt& art, double fraction);

}  // namespace lv
