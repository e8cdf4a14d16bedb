#include "ui/game_painter.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "ui/twips.h"

namespace lv {
namespace {

// Twips to logical pixels, snapped to the device pixel so pictures stay crisp.
double Snap(double twips, double dpr) { return std::round(twips / kPx * dpr) / dpr; }

// The layers in drawing order: the sprite kinds in kDrawingOrder, then the status; an item's order
// is its layer's then its element's.
constexpr std::uint32_t kStatusLayer = kSpriteKinds;
constexpr std::uint32_t Order(std::uint32_t layer, int element) {
  return layer << 20 | static_cast<std::uint32_t>(element);
}

void AddArray(FramePicture& frame, std::uint32_t layer, SpriteKind kind, const SpriteArray& array,
              const SpriteArt& art, double dpr, std::uint32_t tickSerial, double fraction) {
  const bool glides = FactsOf(kind).glides;
  array.ForEach([&](int index, const Sprite& sprite) {
    if (!sprite.Visible()) return;
    // Only the two planes have pictures of their own; a plane array holds no others.
    if (kind == SpriteKind::Plane && index > 1) return;
    const QPixmap& pixmap = art.Picture(kind, index);
    double top = sprite.Top();
    if (glides && sprite.GlidesIn(tickSerial)) {
      top = sprite.FromTop() + (sprite.Top() - sprite.FromTop()) * fraction;
    }
    frame.items.push_back({pixmap, QPointF(Snap(sprite.Left(), dpr), Snap(top, dpr)),
                           pixmap.deviceIndependentSize(), Order(layer, index), pixmap.cacheKey()});
  });
}

// Marks the tiles a rectangle touches.
class TileGrid {
 public:
  explicit TileGrid(QSize size)
      : columns_((size.width() + kDamageTilePx - 1) / kDamageTilePx),
        rows_((size.height() + kDamageTilePx - 1) / kDamageTilePx),
        size_(size),
        dirty_(static_cast<std::size_t>(std::max(columns_ * rows_, 0)), 0) {}

  void Mark(const QRectF& rect) {
    const QRect r = rect.toAlignedRect().intersected(QRect(QPoint(0, 0), size_));
    if (r.isEmpty()) return;
    for (int row = r.top() / kDamageTilePx; row <= r.bottom() / kDamageTilePx; ++row) {
      for (int column = r.left() / kDamageTilePx; column <= r.right() / kDamageTilePx; ++column) {
        std::uint8_t& tile = dirty_[static_cast<std::size_t>(row * columns_ + column)];
        count_ += tile == 0;
        tile = 1;
      }
    }
  }

  int Count() const { return count_; }
  bool Dirty(int row, int column) const { return dirty_[static_cast<std::size_t>(row * columns_ + column)] != 0; }
  int Total() const { return columns_ * rows_; }

  // Runs of dirty tiles in each row; a row whose runs repeat the row above only stretches it
  // down. This is the banded form QRegion keeps (rectangles in a band share their top and bottom,
  // bands run down, rectangles within a band left to right), so setRects takes it as it is.
  QRegion Region() const {
    std::vector<QRect> rects;
    std::size_t bandStart = 0;  // the last band's first rectangle in `rects`
    std::vector<std::pair<int, int>> runs, bandRuns;
    for (int row = 0; row < rows_; ++row) {
      runs.clear();
      for (int column = 0; column < columns_;) {
        if (!Dirty(row, column)) {
          ++column;
          continue;
        }
        const int first = column;
        while (column < columns_ && Dirty(row, column)) ++column;
        runs.emplace_back(first, column);
      }
      const int top = row * kDamageTilePx;
      const int bottom = std::min((row + 1) * kDamageTilePx, size_.height()) - 1;
      if (runs.empty()) {
        bandRuns.clear();
      } else if (runs == bandRuns && rects.size() > bandStart && rects[bandStart].bottom() == top - 1) {
        for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(bottom);
      } else {
        bandStart = rects.size();
        bandRuns = runs;
        for (const auto& [first, last] : runs) {
          const int right = std::min(last * kDamageTilePx, size_.width()) - 1;
          rects.emplace_back(QPoint(first * kDamageTilePx, top), QPoint(right, bottom));
        }
      }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
  }

 private:
  int columns_;
  int rows_;
  QSize size_;
  std::vector<std::uint8_t> dirty_;
  int count_ = 0;
};

}  // namespace

FramePicture ComposeFrame(const Game& g, const SpriteArt& art, double fraction, QSize size, qreal dpr,
                          const std::vector<StatusPicture>& status) {
  const World& w = g.w;
  const std::uint32_t serial = g.tickSerial;
  fraction = std::clamp(fraction, 0.0, 1.0);
  FramePicture frame;
  frame.size = size;
  for (std::uint32_t layer = 0; layer < kDrawingOrder.size(); ++layer) {
    const SpriteKind kind = kDrawingOrder[layer];
    AddArray(frame, layer, kind, w.sprites[kind], art, dpr, serial, fraction);
  }
  for (std::size_t i = 0; i < status.size(); ++i) {
    if (status[i].pixmap.isNull()) continue;
    frame.items.push_back(
        {status[i].pixmap, status[i].at, status[i].pixmap.deviceIndependentSize(), Order(kStatusLayer, static_cast<int>(i)),
         status[i].pixmap.cacheKey()});
  }
  return frame;
}

void PaintFrame(QPainter& painter, const FramePicture& frame, const SpriteArt& art, const QRegion& area) {
  if (area.isEmpty()) return;
  painter.save();
  // The background is opaque and as large as the screen: copied, not blended, exactly under each
  // rectangle. Black shows only where a device is larger than the screen it was made for.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QRectF covered(QPointF(0, 0), art.background.deviceIndependentSize());
  const double dpr = art.background.devicePixelRatio();
  for (const QRect& rect : area) {
    const QRectF sea = QRectF(rect).intersected(covered);
    if (sea != QRectF(rect)) painter.fillRect(rect, Qt::black);
    if (!sea.isEmpty()) {
      painter.drawPixmap(sea, art.background,
                         QRectF(sea.x() * dpr, sea.y() * dpr, sea.width() * dpr, sea.height() * dpr));
    }
  }
  // Then the items, rectangle by rectangle with a plain rectangular clip, which the raster engine
  // fills far faster than a clip of many rectangles. The region's rectangles come in bands of
  // equal top and bottom: the items are sorted out once per band.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  std::vector<const FramePicture::Item*> inBand;
  int bandTop = -1;
  for (const QRect& rect : area) {
    if (rect.top() != bandTop) {
      bandTop = rect.top();
      inBand.clear();
      for (const FramePicture::Item& item : frame.items) {
        const QRectF r = item.Rect();
        if (r.bottom() > rect.top() && r.top() < rect.bottom() + 1) inBand.push_back(&item);
      }
    }
    if (inBand.empty()) continue;
    const QRectF clip(rect);
    bool clipped = false;
    for (const FramePicture::Item* item : inBand) {
      if (!item->Rect().intersects(clip)) continue;
      if (!clipped) {
        painter.setClipRect(rect);
        clipped = true;
      }
      painter.drawPixmap(item->at, item->pixmap);
    }
  }
  painter.restore();
}

QRegion FrameDamage(const FramePicture& before, const FramePicture& after) {
  const QRect window(QPoint(0, 0), after.size);
  if (before.size != after.size) return QRegion(window);
  TileGrid grid(after.size);
  // Both lists run in drawing order: walk them together and mark every item not in both alike.
  auto b = before.items.begin();
  auto a = after.items.begin();
  while (b != before.items.end() || a != after.items.end()) {
    if (a == after.items.end() || (b != before.items.end() && b->order < a->order)) {
      grid.Mark((b++)->Rect());
    } else if (b == before.items.end() || a->order < b->order) {
      grid.Mark((a++)->Rect());
    } else {
      if (!(*a == *b)) {
        grid.Mark(b->Rect());
        grid.Mark(a->Rect());
      }
      ++a;
      ++b;
    }
  }
  if (grid.Count() == 0) return QRegion();
  if (grid.Count() > kFullRepaintShare * grid.Total()) return QRegion(window);
  return grid.Region();
}

void PaintGame(QPainter& painter, const Game& g, const SpriteArt& art, double fraction) {
  const QPaintDevice* device = painter.device();
  const QSize size(device->width(), device->height());
  const qreal dpr = device->devicePixelRatioF();
  const std::vector<StatusPicture> status = RenderStatusLine(ReadStatusLine(g, QString()), art, size, dpr);
  PaintFrame(painter, ComposeFrame(g, art, fraction, size, dpr, status), art, QRegion(QRect(QPoint(0, 0), size)));
}

}  // namespace lv
