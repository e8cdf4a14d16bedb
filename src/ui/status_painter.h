#pragma once
// What the player needs to know besides the battle, drawn small in the bottom-left corner: the
// level and the lives of each plane in the game, or "out" for a plane that will not fly again;
// and in the middle, with the way out: "Game over" once no plane is left in a local game, "You are
// out" once this side's plane is out of a network game, or why a network game has no connection;
// above the corner, the window's note or, once the other player has left, a line saying so.
// Everything comes from the model's state; nothing is stored.

#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "ui/sprite_art.h"

namespace lv {

struct Game;

// Everything the status shows, read from the model (and the window's note): the window draws the
// status again only when this changes.
struct StatusLine {
  int level = 0;
  std::array<bool, 2> planeInGame{};
  std::array<bool, 2> planeOut{};
  std::array<std::int32_t, 2> lives{};  // as counted for the player: never below 0
  QString headline;                     // big, in the middle; nothing when empty
  QString hint;                         // below the headline: why, and the way out
  QString note;
  QString subtitle;  // who speaks and what, at the bottom in the middle; nothing when empty
  bool operator==(const StatusLine&) const = default;
};
StatusLine ReadStatusLine(const Game& g, const QString& note);

// The status drawn once into transparent pictures, each with its place in the window (logical
// pixels), so that a frame blends a picture instead of laying out text again.
struct StatusPicture {
  QImage image;  // premultiplied ARGB
  QPointF at;
};
// A picture of `band` (window coordinates, cut to the window) with `paint` drawn into it as if onto
// the window, text antialiased; empty where the band lies outside the window.
StatusPicture BandPicture(QRectF band, QSize window, qreal dpr, const std::function<void(QPainter&)>& paint);
std::vector<StatusPicture> RenderStatusLine(const StatusLine& line, const SpriteArt& art, QSize window,
                                            qreal dpr);

// The status pictures of a window, drawn again only when what they show, the window's size or its
// pixel density changes.
class StatusPictures {
 public:
  const std::vector<StatusPicture>& For(const StatusLine& line, const SpriteArt& art, QSize window,
                                        qreal dpr);

 private:
  bool drawn_ = false;
  StatusLine line_;
  QSize window_;
  qreal dpr_ = 0;
  std::vector<StatusPicture> pictures_;
};

// Paints over a finished frame of the battlefield (logical pixels of the painter's device).
void PaintStatus(QPainter& painter, const Game& g, const SpriteArt& art);

// A small grey note for the player (the network game's waiting line), in the same corner just
// above the status line, so the two never cover each other. Nothing for an empty text.
void PaintStatusNote(QPainter& painter, const SpriteArt& art, const QString& text);

}  // namespace lv
