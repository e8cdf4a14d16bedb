// The pictures of the game window: each at exactly its sprite's size, sharp at the screen's pixel
// density, and a plain rectangle when its file is missing.

#include <QTemporaryDir>
#include <QtTest>

#include "ui/sprite_art.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

struct Picture {
  const char* name;
  const QPixmap* pixmap;
  QSize logicalSize;
};

std::vector<Picture> Pictures(const SpriteArt& a) {
  return {{"plane0", &a.plane[0], {60, 66}},
          {"plane1", &a.plane[1], {60, 65}},
          {"plane explosion", &a.planeExplosion, {51, 52}},
          {"player laser", &a.playerLaser, {5, 26}},
          {"enemy laser", &a.enemyLaser, {5, 26}},
          {"enemy1", &a.enemy[0], {50, 66}},
          {"enemy2", &a.enemy[1], {70, 61}},
          {"enemy3", &a.enemy[2], {60, 66}},
          {"enemy4", &a.enemy[3], {105, 149}},
          {"enemy5", &a.enemy[4], {105, 149}},
          {"enemy explosion", &a.enemyExplosion, {104, 89}},
          {"background", &a.background, kScreen.size()}};
}

}  // namespace

class SpriteArtTest : public QObject {
  Q_OBJECT

 private slots:
  void everyPictureHasItsSpritesSizeAtThePixelDensity_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1 device pixel per pixel") << 1.0;
    QTest::newRow("2 device pixels per pixel") << 2.0;
  }
  void everyPictureHasItsSpritesSizeAtThePixelDensity() {
    QFETCH(qreal, dpr);
    const SpriteArt art = LoadSpriteArt(ProgramFolder(), dpr, kScreen.size());
    for (const Picture& p : Pictures(art)) {
      QVERIFY2(!p.pixmap->isNull(), p.name);
      QCOMPARE(p.pixmap->devicePixelRatio(), dpr);
      QCOMPARE(p.pixmap->deviceIndependentSize().toSize(), p.logicalSize);
      QCOMPARE(p.pixmap->size(), p.logicalSize * dpr);
    }
  }

  void aMissingPictureIsAPlainRectangle() {
    QTemporaryDir empty;
    const SpriteArt art = LoadSpriteArt(empty.path(), 1.0, kScreen.size());
    for (const Picture& p : Pictures(art)) {
      QCOMPARE(p.pixmap->deviceIndependentSize().toSize(), p.logicalSize);
      const QImage image = p.pixmap->toImage();
      const QColor corner = image.pixelColor(0, 0);
      QVERIFY2(corner.alpha() == 255, p.name);
      QVERIFY2(image.pixelColor(image.width() - 1, image.height() - 1) == corner, p.name);
    }
  }

  // The sea reaches every corner of any screen, and a bigger screen shows more of the same scene
  // rather than a stretched one.
  void theBackgroundCoversAnyScreenWithOneScene() {
    const QImage big = LoadSpriteArt(ProgramFolder(), 1.0, QSize(3840, 2160)).background.toImage();
    QCOMPARE(big.size(), QSize(3840, 2160));
    for (const QPoint corner : {QPoint(0, 0), QPoint(3839, 0), QPoint(0, 2159), QPoint(3839, 2159)}) {
      const QColor c = big.pixelColor(corner);
      QVERIFY2(c.blue() > 20 && c.blue() > c.red(),
               qPrintable(QStringLiteral("black or not sea at %1,%2").arg(corner.x()).arg(corner.y())));
    }
    for (const QSize screen : {QSize(1280, 720), QSize(1920, 1080)}) {
      const QImage small = LoadSpriteArt(ProgramFolder(), 1.0, screen).background.toImage();
      QCOMPARE(small, big.copy(QRect(QPoint(0, 0), screen)));
    }
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::SpriteArtTest)
#include "test_sprite_art.moc"
