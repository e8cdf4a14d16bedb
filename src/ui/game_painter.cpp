#include "ui/game_painter.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "ui/status_painter.h"
#include "ui/twips.h"

namespace lv {
namespace {

// Twips to logical pixels, snapped to the device pixel so pictures stay crisp.
double Snap(double twips, double dpr) { return std::round(twips / kPx * dpr) / dpr; }

void DrawArray(QPainter& painter, const SpriteArray& array, const QPixmap& pixmap, double dpr,
               std::uint32_t tickSerial, double fraction, bool glides) {
  array.ForEach([&](int, const Sprite& sprite) {
    if (!sprite.Visible()) return;
    double top = sprite.Top();
    if (glides && sprite.GlidesIn(tickSerial)) {
      top = sprite.FromTop() + (sprite.Top() - sprite.FromTop()) * fraction;
    }
    painter.drawPixmap(QPointF(Snap(sprite.Left(), dpr), Snap(top, dpr)), pixmap);
  });
}

}  // namespace

void PaintGame(QPainter& painter, const Game& g, const SpriteArt& art, double fraction) {
  const World& w = g.w;
  const double dpr = painter.device()->devicePixelRatioF();
  const std::uint32_t serial = g.tickSerial;
  fraction = std::clamp(fraction, 0.0, 1.0);

  // The background is opaque and as large as the screen: copied, not blended. Black shows only
  // where a device is larger than the screen it was made for.
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  const QPaintDevice* device = painter.device();
  const QSizeF covered = art.background.deviceIndependentSize();
  if (covered.width() < device->width() || covered.height() < device->height()) {
    painter.fillRect(QRectF(0, 0, device->width() + 1.0, device->height() + 1.0), Qt::black);
  }
  painter.drawPixmap(0, 0, art.background);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);

  // Plane explosions lie behind everything else; planes lie in front of everything.
  DrawArray(painter, w.img_plExpl, art.planeExplosion, dpr, serial, fraction, false);
  for (int kind = 0; kind < tuning::kEnemyKinds; ++kind) {
    DrawArray(painter, w.picEnemy[kind], art.enemy[kind], dpr, serial, fraction, true);
  }
  DrawArray(painter, w.img_enExpl, art.enemyExplosion, dpr, serial, fraction, false);
  DrawArray(painter, w.img_plLaser, art.playerLaser, dpr, serial, fraction, true);
  DrawArray(painter, w.img_enLaser, art.enemyLaser, dpr, serial, fraction, true);
  w.Unit.ForEach([&](int index, const Sprite& sprite) {
    if (sprite.Visible() && index < 2) {
      painter.drawPixmap(QPointF(Snap(sprite.Left(), dpr), Snap(sprite.Top(), dpr)), art.plane[index]);
    }
  });
  PaintStatus(painter, g, art);
}

}  // namespace lv
