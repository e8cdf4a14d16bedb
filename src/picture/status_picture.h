#pragma once
// A transparent picture with its place in the window (logical pixels): how the status line, the
// notes and the subtitles reach a frame, which lays the picture instead of laying out text again.

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <functional>

namespace lv {

struct StatusPicture {
  QImage image;  // premultiplied ARGB
  QPointF at;
};

// A picture of `band` (window coordinates, cut to the window) with `paint` drawn into it as if onto
// the window, text antialiased; empty where the band lies outside the window.
StatusPicture BandPicture(QRectF band, QSize window, qreal dpr, const std::function<void(QPainter&)>& paint);

}  // namespace lv
