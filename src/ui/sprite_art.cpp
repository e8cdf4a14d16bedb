#include "ui/sprite_art.h"

#include <QFileInfo>
#include <QPainter>
#include <QSvgRenderer>
#include <iterator>

#include "ui/twips.h"

namespace lv {
namespace {

constexpr int kPlaneIconPx = 18;

struct SpriteSource {
  const char* file;  // in art/
  int widthTwips;
  int heightTwips;
  QColor placeholder;
};

// In the order of SpritePicture.
const SpriteSource kSources[] = {
    {"plane0.svg", tuning::kPlane0Width, tuning::kPlane0Height, QColor(70, 130, 220)},
    {"plane1.svg", tuning::kPlane1Width, tuning::kPlane1Height, QColor(220, 160, 60)},
    {"plane_explosion.svg", tuning::kPlaneExplosionWidth, tuning::kPlaneExplosionHeight,
     QColor(240, 120, 40)},
    {"laser_player.svg", tuning::kLaserWidth, tuning::kLaserHeight, QColor(80, 255, 120)},
    {"laser_enemy.svg", tuning::kLaserWidth, tuning::kLaserHeight, QColor(255, 70, 70)},
    {"enemy1.svg", tuning::kEnemyWidth[0], tuning::kEnemyHeight[0], QColor(150, 150, 160)},
    {"enemy2.svg", tuning::kEnemyWidth[1], tuning::kEnemyHeight[1], QColor(120, 170, 120)},
    {"enemy3.svg", tuning::kEnemyWidth[2], tuning::kEnemyHeight[2], QColor(170, 120, 170)},
    {"enemy4.svg", tuning::kEnemyWidth[3], tuning::kEnemyHeight[3], QColor(170, 150, 100)},
    {"enemy5.svg", tuning::kEnemyWidth[4], tuning::kEnemyHeight[4], QColor(120, 140, 190)},
    {"enemy_explosion.svg", tuning::kEnemyExplosionWidth, tuning::kEnemyExplosionHeight,
     QColor(250, 200, 60)},
};
static_assert(std::size(kSources) == static_cast<std::size_t>(SpritePicture::EnemyExplosion) + 1);
static_assert(static_cast<int>(SpritePicture::Enemy5) - static_cast<int>(SpritePicture::Enemy1) + 1 ==
              tuning::kEnemyKinds);

const SpriteSource& Source(SpritePicture picture) { return kSources[static_cast<std::size_t>(picture)]; }

// The sea for a screen of any size, in two layers (see tools/art/compose.py): its light is stretched
// over the whole screen, so that a big screen is lit as a small one is, with no edge where a
// picture drawn for a smaller screen would end; the swell on it is drawn at its own size, so that a
// big screen shows more water rather than bigger waves.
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
  const QString light = QStringLiteral("light");
  QSvgRenderer renderer;
  if (QFileInfo::exists(file) && renderer.load(file) && renderer.isValid() && renderer.elementExists(light)) {
    renderer.render(&painter, light, whole);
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

QPixmap RenderSprite(const QString& programFolder, SpritePicture picture, int widthPx, int heightPx,
                     qreal dpr) {
  const SpriteSource& source = Source(picture);
  return RenderSvg(programFolder + QStringLiteral("/art/") + QLatin1String(source.file), widthPx, heightPx,
                   dpr, source.placeholder);
}

SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr, QSize screen) {
  auto load = [&](SpritePicture picture) {
    const SpriteSource& source = Source(picture);
    return RenderSprite(programFolder, picture, source.widthTwips / kPx, source.heightTwips / kPx, dpr);
  };
  // The planes kPlaneIconPx wide, as tall as their shape makes them.
  auto icon = [&](SpritePicture picture) {
    const SpriteSource& source = Source(picture);
    return RenderSprite(programFolder, picture, kPlaneIconPx,
                        kPlaneIconPx * source.heightTwips / source.widthTwips, dpr);
  };
  SpriteArt a;
  a.plane = {load(SpritePicture::Plane0), load(SpritePicture::Plane1)};
  a.planeExplosion = load(SpritePicture::PlaneExplosion);
  a.playerLaser = load(SpritePicture::PlayerLaser);
  a.enemyLaser = load(SpritePicture::EnemyLaser);
  for (int kind = 0; kind < tuning::kEnemyKinds; ++kind) {
    a.enemy[kind] = load(static_cast<SpritePicture>(static_cast<int>(SpritePicture::Enemy1) + kind));
  }
  a.enemyExplosion = load(SpritePicture::EnemyExplosion);
  a.planeIcon = {icon(SpritePicture::Plane0), icon(SpritePicture::Plane1)};
  a.background = RenderBackground(programFolder + QStringLiteral("/art/background.svg"), screen, dpr);
  return a;
}

}  // namespace lv
