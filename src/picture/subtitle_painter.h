#pragma once
// A subtitle on the battlefield: white words on a dark band, in the middle at the bottom, where
// the enemies only pass and the planes, which fly along the top, never go. The letters grow with
// the window, so that a line reads the same at 1280 x 720 and at 3840 x 2160.

#include <QSize>
#include <QString>

#include "picture/status_picture.h"

namespace lv {

// The letters' height in logical pixels for a window of `height`.
int SubtitlePixelSize(int height);

// The picture of `text`, its lower edge at `bottom` (logical pixels of the window), at most 80 % of
// the window wide; a long line wraps.
StatusPicture RenderSubtitle(const QString& text, QSize window, qreal dpr, double bottom);

}  // namespace lv
