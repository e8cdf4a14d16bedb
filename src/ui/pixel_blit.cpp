/*
 * Fills, copies and alpha-blends 32-bit pixels directly in QImage memory, four bytes each, for the
 * two formats Blittable accepts. Each call first cuts its area to the clip and the target, returns
 * on an empty result, then walks rows by each image's own bytesPerLine. Blending is source-over on
 * premultiplied pixels, with an SSE2 path four pixels wide where the compiler offers it and a
 * per-pixel path otherwise, both rounding alike.
 */
#include "ui/pixel_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lv {
namespace {

// The part of `from` placed at `at` that lies inside `clip` and inside `to`; empty when none.
QRect Covered(const QImage& to, QPoint at, const QImage& from, const QRect& clip) {
  // Example: a 10x10 image at (-3,5) on a 100x100 target, with the whole target as clip, covers x
  // 0..6 and y 5..14.
  return QRect(at, from.size()).intersected(clip).intersected(to.rect());
}

// Each of x's four bytes times a / 255, rounded as the painter rounds.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a) {
  // Red and blue are scaled together, each product under 16 bits; adding t>>8 and 0x80 before the
  // shift divides by 255 with rounding: byte 200 with a 128 gives 25600+100+128=25828, and >>8
  // gives 100.
  std::uint32_t t = (x & 0xff00ffu) * a;
  t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
  t &= 0xff00ffu;
  // Alpha and green the same way; the mask keeps their results already in their own bytes.
  x = ((x >> 8) & 0xff00ffu) * a;
  x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
  x &= 0xff00ff00u;
  return x | t;
}

// One pixel at a time: most sprite pixels are either clear or solid, so those two cost a test each.
inline void BlendPixel(std::uint32_t& to, std::uint32_t pixel) {
  // The source plus the target scaled by 255 minus the source alpha; alpha 0 leaves the target
  // unchanged.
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
    // Each compared lane gives four mask bits, so 0xffff means all four pixels matched.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, solid)) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), source);
      continue;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) continue;
    __m128i inverse = _mm_srli_epi32(source, 24);
    // 255 minus alpha in both 16-bit halves of each pixel, one multiplier for each colour lane.
    inverse = _mm_sub_epi16(full, _mm_or_si128(inverse, _mm_slli_epi32(inverse, 16)));
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + x));
    __m128i redBlue = _mm_mullo_epi16(_mm_and_si128(target, lowBytes), inverse);
    redBlue = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(redBlue, _mm_srli_epi16(redBlue, 8)), half), 8);
    __m128i alphaGreen = _mm_mullo_epi16(_mm_srli_epi16(target, 8), inverse);
    alphaGreen = _mm_add_epi16(_mm_add_epi16(alphaGreen, _mm_srli_epi16(alphaGreen, 8)), half);
    // The high byte of each lane holds the rounded alpha and green, where they belong in the
    // pixel.
    alphaGreen = _mm_andnot_si128(lowBytes, alphaGreen);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x),
                     _mm_add_epi8(source, _mm_or_si128(alphaGreen, redBlue)));
  }
  // The last count % 4 pixels, such as 3 of 7, one at a time.
  for (; x < count; ++x) BlendPixel(to[x], from[x]);
}
#else
inline void BlendRow(std::uint32_t* to, const std::uint32_t* from, int count) {
  for (int x = 0; x < count; ++x) BlendPixel(to[x], from[x]);
}
#endif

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
    // Alpha is forced to 255, so a fill is opaque whatever colour is passed.
    std::fill(pixels, pixels + r.width(), colour | 0xff000000u);
  }
}

void CopyPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip) {
  const QRect r = Covered(to, at, from, clip);
  if (r.isEmpty()) return;
  const qsizetype toStride = to.bytesPerLine();
  const qsizetype fromStride = from.bytesPerLine();
  uchar* row = to.bits() + r.top() * toStride + r.left() * 4;
  // The source starts at the covered area's offset from `at`: with at.x of -3, target column 0
  // reads source column 3.
  const uchar* source = from.constBits() + (r.top() - at.y()) * fromStride + (r.left() - at.x()) * 4;
  const auto bytes = static_cast<std::size_t>(r.width()) * 4;
  for (int y = 0; y < r.height(); ++y, row += toStride, source += fromStride) std::memcpy(row, source, bytes);
}

void BlendPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip) {
  const QRect r = Covered(to, at, from, clip);
  if (r.isEmpty()) return;
  const qsizetype toStride = to.bytesPerLine();
  const qsizetype fromStride = from.bytesPerLine();
  uchar* row = to.bits() + r.top() * toStride + r.left() * 4;
  const uchar* source = from.constBits() + (r.top() - at.y()) * fromStride + (r.left() - at.x()) * 4;
  for (int y = 0; y < r.height(); ++y, row += toStride, source += fromStride) {
    BlendRow(reinterpret_cast<std::uint32_t*>(row), reinterpret_cast<const std::uint32_t*>(source),
             r.width());
  }
}

}  // namespace lv
