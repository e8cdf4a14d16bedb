#pragma once
// The picture of the game window: the background, every visible sprite of the model, and the
// status over them. A frame is first composed (what to draw where, in order) and then painted,
// wholly or only inside a damaged region; the two always give the same pixels.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <cstdint>
#include <vector>

#include "picture/sprite_art.h"
#include "picture/status_painter.h"

namespace lv {

struct Game;

// One frame of the battlefield for one moment, in drawing order: plane explosions, enemies, enemy
// explosions, player lasers, enemy lasers, planes, then the status pictures.
struct FramePicture {
  struct Item {
    QImage image;          // shared with the art, not copied
    QPointF at;            // logical pixels, on the device pixel grid
    QSizeF size;           // the image's, logical pixels
    std::uint32_t order;   // rises along the drawing order: one per sprite (layer, element)
    std::int64_t content;  // the picture's identity (QImage::cacheKey)
    const std::vector<RowSpan>* spans = nullptr;  // the picture's RowSpans; none: all of it counts
    QRectF Rect() const { return QRectF(at, size); }
    bool operator==(const Item& o) const { return order == o.order && content == o.content && at == o.at; }
  };
  QSize size;  // the device, logical pixels
  std::vector<Item> items;
};

// Composes the frame of `g` at `fraction` (0..1) of the way from the last tick to the next one:
// enemies and lasers that the last tick moved are placed that far between their two tick
// positions; everything else where it is now. `status` are drawn last, where they say.
FramePicture ComposeFrame(const Game& g, const SpriteArt& art, double fraction, QSize size, qreal dpr,
                          const std::vector<StatusPicture>& status);

// Paints `frame` inside `area` only (logical pixels): the background under it, then every item
// that reaches into it, stripe by stripe of a few rows. Pixels outside `area` are left as they are.
void PaintFrame(QPainter& painter, const FramePicture& frame, const SpriteArt& art, const QRegion& area);

// What changed from `before` to `after`: where any item was or is now that is not in both at the
// same place, on a grid of kDamageTileWidth x kDamageTileHeight tiles merged into few rectangles. The whole
// window when the size changed or more than kFullRepaintShare of it is dirty; empty when nothing changed.
inline constexpr int kDamageTileWidth = 16;
inline constexpr int kDamageTileHeight = 32;
inline constexpr double kFullRepaintShare = 0.5;
QRegion FrameDamage(const FramePicture& before, const FramePicture& after);

// Composes and paints one whole frame with the status into an image of the window's size.
void PaintGame(QImage& target, const Game& g, const SpriteArt& art, double fraction);

}  // namespace lv
