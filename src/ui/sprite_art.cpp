#include "ui/sprite_art.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/twips.h"

namespace lv {
namespace {

constexpr int kPlaneIconPx = 18;

// The background scene as far as the screen reaches: its document is only the top-left corner,
// the scene goes on beyond it (the sea, the swell), so the view is widened to the screen.
QPixmap RenderBackground(const QString& file, QSize screen, qreal dpr) {
  const QSize size = screen.expandedTo(QSize(1, 1));
  // Opaque, so that it is copied, not blended, each frame; in the frame's own pixel format, so that
  // the copy is a plain copy of memory.
  QImage background(qRound(size.width() * dpr), qRound(size.height() * dpr),
                    QImage::Format_ARGB32_Premultiplied);
  background.setDevicePixelRatio(dpr);
  background.fill(Qt::black);
  QPainter painter(&background);
  const QRectF whole(QPointF(0, 0), QSizeF(size));
  QSvgRenderer renderer;
  if (QFileInfo::exists(file) && renderer.load(file) && renderer.isValid()) {
    renderer.setViewBox(whole);
    renderer.render(&painter, whole);
  } else {
    painter.fillRect(whole, QColor(20, 24, 40));
  }
  painter.end();
  return QPixmap::fromImage(std::move(background));
}

}  // namespace

QPixmap RenderSvg(const QString& file, int widthPx, int heightPx, qreal dpr, QColor placeholder) {
  QPixmap pixmap(qRound(widthPx * dpr), qRound(heightPx * dpr));
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  QSvgRenderer renderer;
  if (QFileInfo::exists(file) && renderer.load(file) && renderer.isValid()) {
    renderer.render(&painter, QRectF(0, 0, widthPx, heightPx));
  } else {
    painter.fillRect(QRect(0, 0, widthPx, heightPx), placeholder);
  }
  return pixmap;
}

SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr, QSize screen) {
  const QString art = programFolder + QStringLiteral("/art/");
  auto load = [&](const char* name, int widthTwips, int heightTwips, QColor placeholder) {
    return RenderSvg(art + QLatin1String(name), widthTwips / kPx, heightTwips / kPx, dpr, placeholder);
  };
  SpriteArt a;
  a.plane[0] = load("plane0.svg", tuning::kPlane0Width, tuning::kPlane0Height, QColor(70, 130, 220));
  a.plane[1] = load("plane1.svg", tuning::kPlane1Width, tuning::kPlane1Height, QColor(220, 160, 60));
  a.planeExplosion = load("plane_explosion.svg", tuning::kPlaneExplosionWidth, tuning::kPlaneExplosionHeight,
                          QColor(240, 120, 40));
  a.playerLaser = load("laser_player.svg", tuning::kLaserWidth, tuning::kLaserHeight, QColor(80, 255, 120));
  a.enemyLaser = load("laser_enemy.svg", tuning::kLaserWidth, tuning::kLaserHeight, QColor(255, 70, 70));
  const QColor enemyColours[tuning::kEnemyKinds] = {QColor(150, 150, 160), QColor(120, 170, 120),
                                                    QColor(170, 120, 170), QColor(170, 150, 100),
                                                    QColor(120, 140, 190)};
  for (int kind = 0; kind < tuning::kEnemyKinds; ++kind) {
    const QByteArray name = QStringLiteral("enemy%1.svg").arg(kind + 1).toLatin1();
    a.enemy[kind] =
        load(name.constData(), tuning::kEnemyWidth[kind], tuning::kEnemyHeight[kind], enemyColours[kind]);
  }
  a.enemyExplosion = load("enemy_explosion.svg", tuning::kEnemyExplosionWidth, tuning::kEnemyExplosionHeight,
                          QColor(250, 200, 60));

  a.planeIcon[0] =
      RenderSvg(art + QStringLiteral("plane0.svg"), kPlaneIconPx,
                kPlaneIconPx * tuning::kPlane0Height / tuning::kPlane0Width, dpr, QColor(70, 130, 220));
  a.planeIcon[1] =
      RenderSvg(art + QStringLiteral("plane1.svg"), kPlaneIconPx,
                kPlaneIconPx * tuning::kPlane1Height / tuning::kPlane1Width, dpr, QColor(220, 160, 60));
  a.background = RenderBackground(art + QStringLiteral("background.svg"), screen, dpr);
  return a;
}

}  // namespace lv
