#pragma once
// What the player needs to know besides the battle, drawn small in the bottom-left corner: the
// level and the lives of each plane in the game; and, once no plane is left in a local game,
// "Game over" with the way out. Everything comes from the model's state; nothing is stored.

#include <QPainter>

#include "ui/sprite_art.h"

namespace lv {

struct Game;

// Paints over a finished frame of the battlefield (logical pixels of the painter's device).
void PaintStatus(QPainter& painter, const Game& g, const SpriteArt& art);

// A small grey note for the player (the network game's waiting line), in the same corner just
// above the status line, so the two never cover each other. Nothing for an empty text.
void PaintStatusNote(QPainter& painter, const SpriteArt& art, const QString& text);

}  // namespace lv
