/*
 * Paints a band of the window once into its own transparent image, which remembers where in the
 * window it belongs.
 */
#include "picture/status_picture.h"

namespace lv {

StatusPicture BandPicture(QRectF band, QSize window, qreal dpr, const std::function<void(QPainter&)>& paint) {
  const QRect area = band.toAlignedRect().intersected(QRect(QPoint(0, 0), window));
  StatusPicture picture;
  if (area.isEmpty()) return picture;
  picture.image = QImage(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  picture.image.setDevicePixelRatio(dpr);
  picture.image.fill(Qt::transparent);
  picture.at = area.topLeft();
  QPainter painter(&picture.image);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Moving the painter by the band's corner lets `paint` draw in window coordinates.
  painter.translate(-QPointF(area.topLeft()));
  paint(painter);
  painter.end();
  return picture;
}

}  // namespace lv
