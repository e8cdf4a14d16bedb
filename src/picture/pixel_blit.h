#pragma once
// Copying and blending pictures pixel for pixel into an image, for the game window's frames. Every
// picture of a frame is drawn at its own size on the device pixel grid, so a frame needs no
// scaling, no transform and no clip but a rectangle: a plain loop does it at a small fraction of
// what a painter call costs for each of hundreds of small sprites.
//
// Images are 32 bits a pixel: premultiplied ARGB, or opaque RGB (the same bytes, alpha always 255).
// Places and rectangles are in device pixels of the target.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <cstdint>
#include <vector>

namespace lv {

// Whether an image can be a target or a source of the blits below.
bool Blittable(const QImage& image);

// Where a row of a picture is not wholly clear: its pixels from `left` up to (not including)
// `right`; left == right for a clear row. Sprites are mostly clear around their shape, and what is
// clear changes nothing under it.
struct RowSpan {
  std::uint16_t left = 0;
  std::uint16_t right = 0;
};
// One span for each row of a premultiplied `picture`; none for other images, nor for a picture
// whose spans hold more than three quarters of it.
std::vector<RowSpan> RowSpans(const QImage& picture);

// Fills `clip` with one opaque colour.
void FillPixels(QImage& to, const QRect& clip, QRgb colour);

// Copies `from`'s pixels (opaque) inside `clip` with `from`'s top-left corner at `at`.
void CopyPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip);

// Draws `from` (premultiplied) over `to` inside `clip`, with `from`'s top-left corner at `at`: the
// painter's source-over, to the same rounding. With `spans` (RowSpans of `from`) the clear ends of
// its rows are passed over.
void BlendPixels(QImage& to, QPoint at, const QImage& from, const QRect& clip,
                 const std::vector<RowSpan>* spans = nullptr);

}  // namespace lv
