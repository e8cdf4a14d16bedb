#include "ui/sprite_art.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/twips.h"

namespace lv {
namespace {

constexpr int kBackgroundWidthPx = 1280;
constexpr int kBackgroundHeightPx = 1028;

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

SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr) {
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

  // The background is opaque (black under the picture) so that it is copied, not blended, each frame.
  QPixmap background(qRound(kBackgroundWidthPx * dpr), qRound(kBackgroundHeightPx * dpr));
  background.setDevicePixelRatio(dpr);
  background.fill(Qt::black);
  {
    QPainter painter(&background);
    painter.drawPixmap(0, 0,
                       RenderSvg(art + QStringLiteral("background.svg"), kBackgroundWidthPx,
                                 kBackgroundHeightPx, dpr, QColor(20, 24, 40)));
  }
  a.background = background;
  return a;
}

}  // namespace lv
