#include "ui/game_painter.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "ui/pixel_blit.h"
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
    const QImage& image = art.Picture(kind, index);
    double top = sprite.Top();
    if (glides && sprite.GlidesIn(tickSerial)) {
      top = sprite.FromTop() + (sprite.Top() - sprite.FromTop()) * fraction;
    }
    frame.items.push_back({image, QPointF(Snap(sprite.Left(), dpr), Snap(top, dpr)),
                           image.deviceIndependentSize(), Order(layer, index), image.cacheKey()});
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

// The items that reach into the rows from `top` to `bottom` (logical pixels), in drawing order.
void ItemsInRows(const std::vector<const FramePicture::Item*>& from, int top, int bottom,
                 std::vector<const FramePicture::Item*>& items) {
  items.clear();
  for (const FramePicture::Item* item : from) {
    const QRectF r = item->Rect();
    if (r.bottom() > top && r.top() < bottom + 1) items.push_back(item);
  }
}

// Calls paint(rectangles, items) for `area` cut into stripes of at most kStripeRows rows: the
// region's rectangles in the stripe, and the items that reach into it in drawing order. Painting a
// stripe whole before the next keeps what its background copy brought into the cache there while
// the sprites are blended over it. The region's rectangles come in bands of equal top and bottom,
// left to right; a band's items are sorted out once.
constexpr int kStripeRows = 32;
template <typename Paint>
void ForEachStripe(const FramePicture& frame, const QRegion& area, Paint paint) {
  std::vector<const FramePicture::Item*> all, inBand, inStripe;
  all.reserve(frame.items.size());
  for (const FramePicture::Item& item : frame.items) all.push_back(&item);
  std::vector<QRect> band, stripe;
  auto paintBand = [&] {
    if (band.empty()) return;
    const int top = band.front().top(), bottom = band.front().bottom();
    ItemsInRows(all, top, bottom, inBand);
    for (int from = top; from <= bottom; from += kStripeRows) {
      const int to = std::min(from + kStripeRows - 1, bottom);
      stripe.clear();
      for (const QRect& rect : band) stripe.emplace_back(QPoint(rect.left(), from), QPoint(rect.right(), to));
      ItemsInRows(inBand, from, to, inStripe);
      paint(stripe, inStripe);
    }
    band.clear();
  };
  for (const QRect& rect : area) {
    if (!band.empty() && rect.top() != band.front().top()) paintBand();
    band.push_back(rect);
  }
  paintBand();
}

// Calls draw(rectangle, item) for each rectangle of `area` and, in drawing order, each item that
// reaches into it.
template <typename Draw>
void ForEachItemIn(const FramePicture& frame, const QRegion& area, Draw draw) {
  ForEachStripe(frame, area,
                [&](const std::vector<QRect>& stripe, const std::vector<const FramePicture::Item*>& items) {
                  for (const QRect& rect : stripe) {
                    const QRectF reach(rect);
                    for (const FramePicture::Item* item : items) {
                      if (item->Rect().intersects(reach)) draw(rect, *item);
                    }
                  }
                });
}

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
    const QImage& image = status[i].image;
    if (image.isNull()) continue;
    frame.items.push_back({image, status[i].at, image.deviceIndependentSize(),
                           Order(kStatusLayer, static_cast<int>(i)), image.cacheKey()});
  }
  return frame;
}

void PaintFrame(QImage& target, const FramePicture& frame, const SpriteArt& art, const QRegion& area) {
  if (area.isEmpty()) return;
  const qreal dpr = target.devicePixelRatio();
  auto blittable = [&](const QImage& picture) {
    return Blittable(picture) && picture.devicePixelRatio() == dpr;
  };
  const bool blit = blittable(target) && blittable(art.background) &&
                    std::all_of(frame.items.begin(), frame.items.end(),
                                [&](const FramePicture::Item& item) { return blittable(item.image); });
  if (!blit) {
    QPainter painter(&target);
    PaintFrame(painter, frame, art, area);
    return;
  }
  auto device = [&](const QRect& rect) {
    if (dpr == 1) return rect;
    return QRectF(rect.x() * dpr, rect.y() * dpr, rect.width() * dpr, rect.height() * dpr).toAlignedRect();
  };
  const QRect sea = art.background.rect();
  ForEachStripe(frame, area,
                [&](const std::vector<QRect>& stripe, const std::vector<const FramePicture::Item*>& items) {
                  for (const QRect& rect : stripe) {
                    const QRect clip = device(rect);
                    if (!sea.contains(clip)) FillPixels(target, clip, qRgb(0, 0, 0));
                    CopyPixels(target, QPoint(0, 0), art.background, clip);
                  }
                  for (const QRect& rect : stripe) {
                    const QRectF reach(rect);
                    const QRect clip = device(rect);
                    for (const FramePicture::Item* item : items) {
                      if (!item->Rect().intersects(reach)) continue;
                      BlendPixels(target, QPoint(qRound(item->at.x() * dpr), qRound(item->at.y() * dpr)),
                                  item->image, clip);
                    }
                  }
                });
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
      painter.drawImage(sea, art.background,
                        QRectF(sea.x() * dpr, sea.y() * dpr, sea.width() * dpr, sea.height() * dpr));
    }
  }
  // Then the items, rectangle by rectangle with a plain rectangular clip, which the raster engine
  // fills far faster than a clip of many rectangles.
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  QRect clipped;
  ForEachItemIn(frame, area, [&](const QRect& rect, const FramePicture::Item& item) {
    if (rect != clipped) {
      painter.setClipRect(rect);
      clipped = rect;
    }
    painter.drawImage(item.at, item.image);
  });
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

void PaintGame(QImage& target, const Game& g, const SpriteArt& art, double fraction) {
  const QSize size = target.deviceIndependentSize().toSize();
  const qreal dpr = target.devicePixelRatio();
  const std::vector<StatusPicture> status = RenderStatusLine(ReadStatusLine(g, QString()), art, size, dpr);
  PaintFrame(target, ComposeFrame(g, art, fraction, size, dpr, status), art,
             QRegion(QRect(QPoint(0, 0), size)));
}

}  // namespace lv
