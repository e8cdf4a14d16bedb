#pragma once
// What the player needs to know besides the battle, drawn small in the bottom-left corner: the
// level and the lives of each plane in the game, or "out" for a plane that will not fly again;
// and in the middle, with the way out: "Game over" once no plane is left in a local game, "You are
// out" once this side's plane is out of a network game, or why a network game has no connection;
// above the corner, the window's note or, once the other player has left, a line saying so.
// Everything comes from the model's state; nothing is stored.

#include <QImage>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "picture/sprite_art.h"
#include "picture/status_picture.h"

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

// The status drawn once into transparent pictures, so that a frame lays a picture instead of
// laying out text again.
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

}  // namespace lv
