#pragma once
// The pictures of the game window, rendered once from their SVG sources at the screen's pixel
// density, each at exactly its sprite's size (twips / 15 logical pixels).

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <array>

#include "base/tuning.h"

namespace lv {

struct SpriteArt {
  std::array<QPixmap, 2> plane;                    // Unit(0), Unit(1)
  QPixmap planeExplosion;                          // img_plExpl
  QPixmap playerLaser;                             // img_plLaser
  QPixmap enemyLaser;                              // img_enLaser
  std::array<QPixmap, tuning::kEnemyKinds> enemy;  // picEnemy1..5
  QPixmap enemyExplosion;                          // img_enExpl
  QPixmap background;                              // the whole screen, opaque
  std::array<QPixmap, 2> planeIcon;                // the planes small, beside their lives
};

// The sprites' pictures in art/, each with its own size and stand-in colour.
enum class SpritePicture {
  Plane0,
  Plane1,
  PlaneExplosion,
  PlayerLaser,
  EnemyLaser,
  Enemy1,  // .. Enemy5: enemy kinds 0..4
  Enemy2,
  Enemy3,
  Enemy4,
  Enemy5,
  EnemyExplosion,
};

// Renders `file` at `widthPx` x `heightPx` logical pixels and device pixel ratio `dpr`. A missing
// or unreadable file gives a plain rectangle of `placeholder` instead, so the game still plays.
QPixmap RenderSvg(const QString& file, int widthPx, int heightPx, qreal dpr, QColor placeholder);

// Renders `picture` from the program folder's art/ at `widthPx` x `heightPx` logical pixels, as
// RenderSvg does, with the sprite's own stand-in colour.
QPixmap RenderSprite(const QString& programFolder, SpritePicture picture, int widthPx, int heightPx,
                     qreal dpr);

// Loads every picture from the program folder's art/ folder; the background as large as the
// screen (logical pixels).
SpriteArt LoadSpriteArt(const QString& programFolder, qreal dpr, QSize screen);

}  // namespace lv
