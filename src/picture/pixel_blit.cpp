#include "picture/pixel_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv {
namespace {

// The part of `from` placed at `at` that lies inside `clip` and inside `to`; empty when none.
// (Worked out here rather than by QRect's intersection, a call into Qt for each of thousands of
// small blits a frame.)
QRect Covered(const QImage& to, QPoint at, const QImage& from, const QRect& clip) {
  const int left = std::max({at.x(), clip.left(), 0});
  const int top = std::max({at.y(), clip.top(), 0});
  const int right = std::min({at.x() + from.width(), clip.right() + 1, to.width()});
  const int bottom = std::min({at.y() + from.height(), clip.bottom() + 1, to.height()});
  return left < right && top < bottom ? QRect(left, top, right - left, bottom - top) : QRect();
}

// Each of x's four bytes times a / 255, rounded as the painter rounds.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  std::uint32_t t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  x = ((x >> 8) & 0xff00ffu) * a;
  x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
  x &= 0xff00ff00u;
  return x | t;
}

// One pixel at a time: most sprite pixels are either clear or solid, so those two cost a test each.
inline void BlendPixel(std::uint32_t& to, std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  if (alpha == 255) {
    to = pixel;
  } else if (alpha != 0) {
    to = pixel + ByteMul(to, 255 - alpha);
  }
}

#if defined(__SSE2__)
// Four pixels at a time, to the same rounding: groups wholly solid are stored, wholly clear are
// skipped, the rest blended as ByteMul does, each colour in a 16-bit lane.
inline void BlendRow(std::uint32_t* to, const std::uint32_t* from, int count) {
  const __m128i solid = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128i zero = _mm_setzero_si128();
  const __m128i lowBytes = _mm_set1_epi32(0x00ff00ff);
  const __m128i half = _mm_set1_epi16(0x80);
  const __m128i full = _mm_set1_epi16(0xff);
  int x = 0;
  for (; x + 4 <= count; x += 4) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    const __m128i alpha = _mm_and_si128(source, solid);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, solid)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), source);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    __m128i inverse = _mm_srli_epi32(source, 24);
    inverse = _mm_sub_epi16(full, _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16)));
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
    __m128i redBlue = _mm_mullo_epi16(_mm_and_si128(target, lowBytes), inverse);
    redBlue = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(redBlue, _mm_srli_epi16(redBlue, 8)), half), 8);
    __m128i alphaGreen = _mm_mullo_epi16(_mm_srli_epi16(target, 8), inverse);
    alphaGreen = _mm_add_epi16(_mm_add_epi16(alphaGreen, _mm_srli_epi16(alphaGreen, 8)), half);
    alphaGreen = _mm_andnot_si128(lowBytes, alphaGreen);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_add_epi8(source, _mm_or_si128(alphaGreen, redBlue)));
  }
  for (; x < count; ++x) BlendPixel(to[x], from[x]);
}
#else
inline void BlendRow(std::uint32_t* to, const std::uint32_t* from, int count) {
  for (int x = 0; x < count; ++x) BlendPixel(to[x], from[x]);
}
#endif

// A row of a damage tile is a few cache lines: copied inline rather than through a call, which
// costs more than the copy. Long rows go to the library, which moves them faster.
inline void CopyRow(uchar* to, const uchar* from, std::size_t bytes) {
#if defined(__SSE2__)
  if (bytes > 512) {
    std::memcpy(to, from, bytes);
    return;
  }
  std::size_t x = 0;
  for (; x + 16 <= bytes; x += 16) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)));
  }
  if (x < bytes) std::memcpy(to + x, from + x, bytes - x);
#else
  std::memcpy(to, from, bytes);
#endif
}

// Where the rows of `r` (inside `to`, as Covered gives it) begin in `to` and in `from` placed at
// `at`, and how far apart the rows are in each.
struct Rows {
  uchar* to;
  const uchar* from;
  qsizetype toStride;
  qsizetype fromStride;
};
Rows RowsOf(QImage& to, QPoint at, const QImage& from, const QRect& r) {
  const qsizetype toStride = to.bytesPerLine();
  const qsizetype fromStride = from.bytesPerLine();
  return {to.bits() + r.top() * toStride + r.left() * 4,
          from.constBits() + (r.top() - at.y()) * fromStride + (r.left() - at.x()) * 4, toStride, fromStride};
}

}  // namespace

bool Blittable(const QImage& image) {
  switch (image.format()) {
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGB32:
      return true;
    default:
      return false;
  }
}

void FillPixels(QImage& to, const QRect& clip, QRgb colour) {
  const QRect r = clip.intersected(to.rect());
  if (r.isEmpty()) return;
  const qsizetype stride = to.bytesPerLine();
  uchar* row = to.bits() + r.top() * stride + r.left() * 4;
  for (int y = 0; y < r.height(); ++y, row += stride) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(row);
    std::fill(pixels, pixels + r.width(), colour | 0xff000000u);
  }
}

void CopyPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip) {
  const QRect r = Covered(to, at, from, clip);
  if (r.isEmpty()) return;
  Rows rows = RowsOf(to, at, from, r);
  const auto bytes = static_cast<std::size_t>(r.width()) * 4;
  for (int y = 0; y < r.height(); ++y, rows.to += rows.toStride, rows.from += rows.fromStride) {
    CopyRow(rows.to, rows.from, bytes);
  }
}

std::vector<RowSpan> RowSpans(const QImage& picture) {
  std::vector<RowSpan> spans;
  if (picture.format() != QImage::Format_ARGB32_Premultiplied || picture.width() > 0xffff) return spans;
  spans.resize(static_cast<std::size_t>(picture.height()));
  qint64 spanned = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y));
    int left = 0, right = picture.width();
    while (left < right && row[left] == 0) ++left;
    while (right > left && row[right - 1] == 0) --right;
    spans[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(left),
                                          static_cast<std::uint16_t>(right)};
    spanned += right - left;
  }
  // Looking a span up costs more than it saves on a picture that is solid nearly to its edges.
  if (spanned * 4 > static_cast<qint64>(picture.width()) * picture.height() * 3) spans.clear();
  return spans;
}

void BlendPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip,
                 const std::vector<RowSpan>* spans) {
  const QRect r = Covered(to, at, from, clip);
  if (r.isEmpty()) return;
  Rows rows = RowsOf(to, at, from, r);
  const bool spanned = spans != nullptr && spans->size() == static_cast<std::size_t>(from.height());
  for (int y = r.top(); y <= r.bottom(); ++y, rows.to += rows.toStride, rows.from += rows.fromStride) {
    auto* target = reinterpret_cast<std::uint32_t*>(rows.to);
    const auto* source = reinterpret_cast<const std::uint32_t*>(rows.from);
    if (!spanned) {
      BlendRow(target, source, r.width());
      continue;
    }
    // The row's columns, the clear ends left out, counted from the rectangle's left edge.
    const RowSpan& span = (*spans)[static_cast<std::size_t>(y - at.y())];
    const int left = std::max(0, at.x() + span.left - r.left());
    const int right = std::min(r.width(), at.x() + span.right - r.left());
    if (left < right) BlendRow(target + left, source + left, right - left);
  }
}

}  // namespace lv
