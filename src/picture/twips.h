#pragma once
// The windows and the game's picture are laid out in twips, as the game's model measures
// everything; Qt places widgets and paints in logical pixels. One factor between the two, here,
// and the one face every text of the game is written in.

#include <QFont>
#include <QRect>

#include "base/tuning.h"

namespace lv {

using tuning::kTwipsPerPixel;

// A rectangle given in twips, in logical pixels (each side cut to whole pixels).
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(left / kTwipsPerPixel, top / kTwipsPerPixel, width / kTwipsPerPixel,
               height / kTwipsPerPixel);
}

// The game's face at `points`, the same on every desktop: windows, status line and subtitles
// write in it.
inline QFont GameFace(qreal points, bool bold = true) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace lv
