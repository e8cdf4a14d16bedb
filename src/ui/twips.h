#pragma once
// The windows are laid out in twips, as the game's model measures everything; Qt places widgets
// in logical pixels. One factor between the two, here, and the one face the windows write in.

#include <QFont>
#include <QRect>
#include <QWidget>

#include "base/tuning.h"

namespace lv {

inline constexpr int kPx = tuning::kTwipsPerPixel;

// A rectangle given in twips, in logical pixels (each side cut to whole pixels).
inline QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(left / kPx, top / kPx, width / kPx, height / kPx);
}

// The windows' bold face at `points`, the same on every desktop.
inline void UseGameFace(QWidget& widget, qreal points) {
  QFont font = widget.font();
  font.setFamily(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(points);
  font.setBold(true);
  widget.setFont(font);
}

}  // namespace lv
