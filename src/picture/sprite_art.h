#pragma once
// The pictures of the game window, rendered once from their SVG sources at the screen's pixel
// density, each at exactly its sprite's size (twips / 15 logical pixels).

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "game/sprites.h"

namespace lv {

// Where a row of a picture is not wholly clear: its pixels from `left` up to (not including)
// `right`; left == right for a clear row. Sprites are mostly clear around their shape, and what is
// clear changes nothing under it, so a frame repaints only where a picture's rows are not clear.
struct RowSpan {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
};
// One span for each row of a premultiplied `picture`; none for other images, nor for a picture
// whose spans hold more than three quarters of it (there they would spare next to nothing).
std::vector<RowSpan> RowSpans(const QImage& picture);

// The pictures of the sprites, one per kind (SpriteKind) and a second one for plane 1, each at its
// sprite's size. All are premultiplied ARGB images, the format a painter draws fastest.
struct SpriteArt {
  std::array<QImage, kSpriteKinds> pictures;
  QImage plane1;                    // the second player's plane
  QImage background;                // the whole screen, opaque: RGB32, which a painter copies
  std::array<QImage, 2> planeIcon;  // the planes small, beside their lives

  // Where each row of those pictures is not clear (RowSpans), in the same order.
  std::array<std::vector<RowSpan>, kSpriteKinds> spans;
  std::vector<RowSpan> plane1Spans;

  // The picture an element of a kind's array shows, and its rows' spans.
  const QImage& Picture(SpriteKind kind, int element) const {
    return kind == SpriteKind::Plane && element == 1 ? plane1 : pictures[static_cast<std::size_t>(kind)];
  }
  const std::vector<RowSpan>& Spans(SpriteKind kind, int element) const {
    return kind == SpriteKind::Plane && element == 1 ? plane1Spans : spans[static_cast<std::size_t>(kind)];
  }
};

// The drawing order of the kinds, back to front: plane explosions behind everything, planes in front
// of everything. Within a kind, elements are drawn in index order.
inline constexpr std::array<SpriteKind, kSpriteKinds> kDrawingOrder{
    SpriteKind::PlaneExplosion, SpriteKind::Enemy1, SpriteKind::Enemy2,         SpriteKind::Enemy3,
    SpriteKind::Enemy4,         SpriteKind::Enemy5, SpriteKind::EnemyExplosion, SpriteKind::PlayerLaser,
    SpriteKind::EnemyLaser,     SpriteKind::Plane,
};

// A picture in the data folder's art/.
QString ArtFile(const QString& programFolder, const char* name);

// Renders `file` at `widthPx` x `heightPx` logical pixels and device pixel ratio `dpr`. A missing
// or unreadable file gives a plain rectangle of `placeholder` instead, so the game still plays.
QImage RenderSvg(const QString& file, int widthPx, int heightPx, qreal dpr, QColor placeholder);

// Renders the picture of element `element` of the kind's array from the program folder's art/ at
// `widthPx` x `heightPx` logical pixels, as RenderSvg does, with the sprite's own stand-in colour.
QImage RenderSprite(const QString& programFolder, SpriteKind kind, int element, int widthPx, int heightPx,
                    qreal dpr);

// Loads every picture from the program folder's art/ folder; the background as large as the
// screen (logical pixels).
SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr, QSize screen);

}  // namespace lv
