#include "picture/game_painter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <span>

#include "game/game.h"
#include "picture/twips.h"

namespace lv {
namespace {

// Twips to logical pixels, snapped to the device pixel so pictures stay crisp.
double Snap(double twips, double dpr) { return std::round(twips / kTwipsPerPixel * dpr) / dpr; }

// The layers in drawing order: the sprite kinds in kDrawingOrder, then the status; an item's order
// is its layer's then its element's.
constexpr std::uint32_t kStatusLayer = kSpriteKinds;
constexpr std::uint32_t Order(std::uint32_t layer, int element) {
  return layer << 20 | static_cast<std::uint32_t>(element);
}

void AddArray(FramePicture& frame, std::uint32_t layer, SpriteKind kind, const SpriteArray& array,
              const SpriteArt& art, double dpr, std::uint32_t tickSerial, double fraction) {
  const bool glides = FactsOf(kind).glides;
  // What every element shows, looked up once; only the planes have pictures of their own.
  struct Look {
    const QImage* image;
    QSizeF size;
    std::int64_t key;
    const std::vector<RowSpan>* spans;
  };
  auto look = [&](int element) {
    const QImage& image = art.Picture(kind, element);
    return Look{&image, image.deviceIndependentSize(), image.cacheKey(), &art.Spans(kind, element)};
  };
  const Look first = look(0);
  const std::array<Look, 2> looks{first, kind == SpriteKind::Plane ? look(1) : first};
  array.ForEach([&](int index, const Sprite& sprite) {
    if (!sprite.Visible()) return;
    // A plane array holds no others than the two planes.
    if (kind == SpriteKind::Plane && index > 1) return;
    const Look& shown = looks[kind == SpriteKind::Plane && index == 1 ? 1 : 0];
    double top = sprite.Top();
    if (glides && sprite.GlidesIn(tickSerial)) {
      top = sprite.FromTop() + (sprite.Top() - sprite.FromTop()) * fraction;
    }
    frame.items.push_back({*shown.image, QPointF(Snap(sprite.Left(), dpr), Snap(top, dpr)), shown.size,
                           Order(layer, index), shown.key, shown.spans});
  });
}

// Marks the tiles a rectangle touches.
class TileGrid {
 public:
  explicit TileGrid(QSize size)
      : columns_((size.width() + kDamageTileWidth - 1) / kDamageTileWidth),
        rows_((size.height() + kDamageTileHeight - 1) / kDamageTileHeight),
        size_(size),
        dirty_(static_cast<std::size_t>(std::max(columns_ * rows_, 0)), 0) {}

  void Mark(const QRectF& rect) {
    const QRect r = rect.toAlignedRect().intersected(QRect(QPoint(0, 0), size_));
    if (r.isEmpty()) return;
    for (int row = r.top() / kDamageTileHeight; row <= r.bottom() / kDamageTileHeight; ++row) {
      for (int column = r.left() / kDamageTileWidth; column <= r.right() / kDamageTileWidth; ++column) {
        Set(row, column);
      }
    }
  }

  // Marks the tiles where an item's picture is not clear: in each row of tiles, those between the
  // leftmost and the rightmost pixel of its rows there (all the tiles of its rectangle without spans).
  void Mark(const FramePicture::Item& item) {
    const std::vector<RowSpan>* spans = item.spans;
    const int height = item.image.height();
    if (spans == nullptr || spans->size() != static_cast<std::size_t>(height)) {
      Mark(item.Rect());
      return;
    }
    const qreal dpr = item.image.devicePixelRatio();
    const QRect r = item.Rect().toAlignedRect().intersected(QRect(QPoint(0, 0), size_));
    if (r.isEmpty()) return;
    for (int row = r.top() / kDamageTileHeight; row <= r.bottom() / kDamageTileHeight; ++row) {
      const auto first = static_cast<int>(std::floor((row * kDamageTileHeight - item.at.y()) * dpr));
      const auto last = static_cast<int>(std::ceil(((row + 1) * kDamageTileHeight - item.at.y()) * dpr));
      int left = INT_MAX, right = INT_MIN;
      for (int y = std::max(first, 0), end = std::min(last, height); y < end; ++y) {
        const RowSpan& span = (*spans)[static_cast<std::size_t>(y)];
        if (span.left >= span.right) continue;
        left = std::min<int>(left, span.left);
        right = std::max<int>(right, span.right);
      }
      if (left >= right) continue;
      const auto x0 = std::max(0, static_cast<int>(std::floor(item.at.x() + left / dpr)));
      const auto x1 = std::min(size_.width() - 1, static_cast<int>(std::ceil(item.at.x() + right / dpr)) - 1);
      for (int column = x0 / kDamageTileWidth; column <= x1 / kDamageTileWidth; ++column) Set(row, column);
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
      const int top = row * kDamageTileHeight;
      const int bottom = std::min((row + 1) * kDamageTileHeight, size_.height()) - 1;
      if (runs.empty()) {
        bandRuns.clear();
      } else if (runs == bandRuns && rects.size() > bandStart && rects[bandStart].bottom() == top - 1) {
        for (std::size_t i = bandStart; i < rects.size(); ++i) rects[i].setBottom(bottom);
      } else {
        bandStart = rects.size();
        bandRuns = runs;
        for (const auto& [first, last] : runs) {
          const int right = std::min(last * kDamageTileWidth, size_.width()) - 1;
          rects.emplace_back(QPoint(first * kDamageTileWidth, top), QPoint(right, bottom));
        }
      }
    }
    QRegion region;
    region.setRects(rects.data(), static_cast<int>(rects.size()));
    return region;
  }

 private:
  void Set(int row, int column) {
    std::uint8_t& tile = dirty_[static_cast<std::size_t>(row * columns_ + column)];
    count_ += tile == 0;
    tile = 1;
  }

  int columns_;
  int rows_;
  QSize size_;
  std::vector<std::uint8_t> dirty_;
  int count_ = 0;
};

// The items of a frame by bands of kStripeRows rows (logical pixels): each band lists, in drawing
// order, the items that reach into it, so that a stripe of a band looks at a few items, not all.
constexpr int kStripeRows = 32;
class ItemBands {
 public:
  struct Entry {
    QRect reach;  // the logical pixels the item touches, whole
    const FramePicture::Item* item;
    bool Meets(const QRect& r) const {
      return reach.left() <= r.right() && r.left() <= reach.right() && reach.top() <= r.bottom() &&
             r.top() <= reach.bottom();
    }
  };
  explicit ItemBands(const FramePicture& frame) {
    // Counted first, then placed: one array for all bands, in drawing order within each.
    const int bands = std::max(0, (frame.size.height() + kStripeRows - 1) / kStripeRows);
    const QRect window(QPoint(0, 0), frame.size);
    first_.assign(static_cast<std::size_t>(bands) + 1, 0);
    std::vector<std::pair<int, int>> reach(frame.items.size(), {0, -1});  // bands of each item
    std::vector<QRect> rects(frame.items.size());
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
      rects[i] = frame.items[i].Rect().toAlignedRect();
      const QRect r = rects[i].intersected(window);
      if (r.isEmpty()) continue;
      reach[i] = {r.top() / kStripeRows, r.bottom() / kStripeRows};
      for (int band = reach[i].first; band <= reach[i].second; ++band)
        ++first_[static_cast<std::size_t>(band) + 1];
    }
    for (std::size_t band = 1; band < first_.size(); ++band) first_[band] += first_[band - 1];
    entries_.resize(first_.back());
    std::vector<std::size_t> next(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
      for (int band = reach[i].first; band <= reach[i].second; ++band) {
        entries_[next[static_cast<std::size_t>(band)]++] = {rects[i], &frame.items[i]};
      }
    }
  }
  // The entries of the band that holds `row`.
  std::span<const Entry> At(int row) const {
    const auto band = static_cast<std::size_t>(row / kStripeRows);
    return std::span<const Entry>(entries_).subspan(first_[band], first_[band + 1] - first_[band]);
  }

 private:
  std::vector<std::size_t> first_;  // where each band's entries begin; one more for the end
  std::vector<Entry> entries_;
};

// Calls paint(stripe) for each part of `rect` (inside `window`) that lies in one band of
// kStripeRows rows, top to bottom. A stripe painted whole before the next keeps what its
// background copy brought into the cache there while the sprites are drawn over it.
template <typename Paint>
void ForEachStripe(const QRect& rect, const QRect& window, Paint paint) {
  const QRect r = rect.intersected(window);
  for (int top = r.top(); top <= r.bottom();) {
    const int bottom = std::min(r.bottom(), (top / kStripeRows + 1) * kStripeRows - 1);
    paint(QRect(QPoint(r.left(), top), QPoint(r.right(), bottom)));
    top = bottom + 1;
  }
}

// Walks both frames' items together (both lists run in drawing order) and calls changed(was, now)
// for every item not in both alike: `was` where it was, `now` where it is; null for an item only in
// one of them.
template <typename Changed>
void ForEachChange(const FramePicture& before, const FramePicture& after, Changed changed) {
  auto b = before.items.begin();
  auto a = after.items.begin();
  while (b != before.items.end() || a != after.items.end()) {
    if (a == after.items.end() || (b != before.items.end() && b->order < a->order)) {
      changed(&*b++, nullptr);
    } else if (b == before.items.end() || a->order < b->order) {
      changed(nullptr, &*a++);
    } else {
      if (!(*a == *b)) changed(&*b, &*a);
      ++a;
      ++b;
    }
  }
}

}  // namespace

FramePicture ComposeFrame(const Game& g, const SpriteArt& art, double fraction, QSize size, qreal dpr,
                          const std::vector<StatusPicture>& status) {
  const World& w = g.w;
  const std::uint32_t serial = g.tickSerial;
  fraction = std::clamp(fraction, 0.0, 1.0);
  FramePicture frame;
  frame.size = size;
  frame.items.reserve(512);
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

void PaintFrame(QPainter& painter, const FramePicture& frame, const SpriteArt& art, const QRegion& area) {
  if (area.isEmpty()) return;
  painter.save();
  // Black shows only where a device is larger than the screen the sea was drawn for.
  const QRectF covered(QPointF(0, 0), art.background.deviceIndependentSize());
  const double dpr = art.background.devicePixelRatio();
  const ItemBands bands(frame);
  const QRect window(QPoint(0, 0), frame.size);
  for (const QRect& rect : area) {
    ForEachStripe(rect, window, [&](const QRect& stripe) {
      // A plain rectangle inside the area: the raster engine copies and blends into it with its
      // fast paths, where a clip of many rectangles (a paint event's region) takes its slow ones.
      painter.setClipRect(stripe);
      // The sea, copied (it has no alpha), then the sprites over it.
      const QRectF sea = QRectF(stripe).intersected(covered);
      if (sea != QRectF(stripe)) painter.fillRect(stripe, Qt::black);
      if (!sea.isEmpty()) {
        painter.drawImage(sea, art.background,
                          QRectF(sea.x() * dpr, sea.y() * dpr, sea.width() * dpr, sea.height() * dpr));
      }
      for (const ItemBands::Entry& entry : bands.At(stripe.top())) {
        if (entry.Meets(stripe)) painter.drawImage(entry.item->at, entry.item->image);
      }
    });
  }
  painter.restore();
}

QRegion FrameDamage(const FramePicture& before, const FramePicture& after) {
  const QRect window(QPoint(0, 0), after.size);
  if (before.size != after.size) return QRegion(window);
  TileGrid grid(after.size);
  ForEachChange(before, after, [&](const FramePicture::Item* was, const FramePicture::Item* now) {
    if (was != nullptr) grid.Mark(*was);
    if (now != nullptr) grid.Mark(*now);
  });
  if (grid.Count() == 0) return QRegion();
  if (grid.Count() > kFullRepaintShare * grid.Total()) return QRegion(window);
  return grid.Region();
}

void PaintGame(QImage& target, const Game& g, const SpriteArt& art, double fraction) {
  const QSize size = target.deviceIndependentSize().toSize();
  const qreal dpr = target.devicePixelRatio();
  const std::vector<StatusPicture> status = RenderStatusLine(ReadStatusLine(g, QString()), art, size, dpr);
  QPainter painter(&target);
  PaintFrame(painter, ComposeFrame(g, art, fraction, size, dpr, status), art,
             QRegion(QRect(QPoint(0, 0), size)));
}

}  // namespace lv
