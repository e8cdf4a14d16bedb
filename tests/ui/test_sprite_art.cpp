// The pictures of the game window: each at exactly its sprite's size, sharp at the screen's pixel
// density, and a plain rectangle when its file is missing.

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <vector>

#include "picture/sprite_art.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

struct Picture {
  const char* name;
  const QImage* image;
  QSize logicalSize;
};

std::vector<Picture> Pictures(const SpriteArt& a) {
  return {{"plane0", &a.Picture(SpriteKind::Plane, 0), {60, 66}},
          {"plane1", &a.Picture(SpriteKind::Plane, 1), {60, 65}},
          {"plane explosion", &a.Picture(SpriteKind::PlaneExplosion, 0), {51, 52}},
          {"player laser", &a.Picture(SpriteKind::PlayerLaser, 0), {5, 26}},
          {"enemy laser", &a.Picture(SpriteKind::EnemyLaser, 0), {5, 26}},
          {"enemy1", &a.Picture(EnemySpriteKind(0), 0), {50, 66}},
          {"enemy2", &a.Picture(EnemySpriteKind(1), 0), {70, 61}},
          {"enemy3", &a.Picture(EnemySpriteKind(2), 0), {60, 66}},
          {"enemy4", &a.Picture(EnemySpriteKind(3), 0), {105, 149}},
          {"enemy5", &a.Picture(EnemySpriteKind(4), 0), {105, 149}},
          {"enemy explosion", &a.Picture(SpriteKind::EnemyExplosion, 0), {104, 89}},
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
      QVERIFY2(!p.image->isNull(), p.name);
      QCOMPARE(p.image->devicePixelRatio(), dpr);
      QCOMPARE(p.image->deviceIndependentSize().toSize(), p.logicalSize);
      QCOMPARE(p.image->size(), p.logicalSize * dpr);
    }
  }

  void aMissingPictureIsAPlainRectangle() {
    QTemporaryDir empty;
    const SpriteArt art = LoadSpriteArt(empty.path(), 1.0, kScreen.size());
    for (const Picture& p : Pictures(art)) {
      QCOMPARE(p.image->deviceIndependentSize().toSize(), p.logicalSize);
      const QImage& image = *p.image;
      const QColor corner = image.pixelColor(0, 0);
      QVERIFY2(corner.alpha() == 255, p.name);
      QVERIFY2(image.pixelColor(image.width() - 1, image.height() - 1) == corner, p.name);
    }
  }

  // The sea reaches every corner of any screen.
  void theBackgroundCoversAnyScreen() {
    const QImage big = LoadSpriteArt(ProgramFolder(), 1.0, QSize(3840, 2160)).background;
    QCOMPARE(big.size(), QSize(3840, 2160));
    for (const QPoint corner : {QPoint(0, 0), QPoint(3839, 0), QPoint(0, 2159), QPoint(3839, 2159)}) {
      const QColor c = big.pixelColor(corner);
      QVERIFY2(c.blue() > 20 && c.blue() > c.red(),
               qPrintable(QStringLiteral("black or not sea at %1,%2").arg(corner.x()).arg(corner.y())));
    }
  }

  // A big screen is lit as the common one is: the brightness of each band of rows and of columns,
  // as a share of the screen, is that of 1920 x 1080. A sea drawn for a smaller screen and carried
  // on beyond it shows as an edge where its light stops, across the middle of a 4K screen.
  void theSeaIsLitAlikeAtEverySize_data() {
    QTest::addColumn<QSize>("screen");
    QTest::newRow("3840 x 2160") << QSize(3840, 2160);
    QTest::newRow("7680 x 4320") << QSize(7680, 4320);
  }
  void theSeaIsLitAlikeAtEverySize() {
    QFETCH(QSize, screen);
    const QImage common = LoadSpriteArt(ProgramFolder(), 1.0, QSize(1920, 1080)).background;
    const QImage image = LoadSpriteArt(ProgramFolder(), 1.0, screen).background;
    for (const Qt::Orientation across : {Qt::Horizontal, Qt::Vertical}) {
      const std::vector<double> expected = Bands(common, across);
      const std::vector<double> seen = Bands(image, across);
      for (std::size_t band = 0; band < kBands; ++band) {
        // The clouds lie differently on each size and move a band by up to 3 grey levels; the
        // light stopping halfway down a 4K screen moves the lower half by 5 to 16.
        QVERIFY2(std::abs(seen[band] - expected[band]) < 4.0,
                 qPrintable(QStringLiteral("%1 band %2 of %3: brightness %4, at 1920 x 1080 %5")
                                .arg(across == Qt::Horizontal ? "row" : "column")
                                .arg(band)
                                .arg(kBands)
                                .arg(seen[band])
                                .arg(expected[band])));
      }
    }
  }

 private:
  static constexpr std::size_t kBands = 8;

  // The mean grey level of kBands equal bands of rows (Horizontal) or columns (Vertical).
  static std::vector<double> Bands(const QImage& image, Qt::Orientation across) {
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const std::size_t length =
        static_cast<std::size_t>(across == Qt::Horizontal ? grey.height() : grey.width());
    std::vector<double> sum(kBands, 0.0);
    std::vector<double> count(kBands, 0.0);
    for (int y = 0; y < grey.height(); ++y) {
      const uchar* line = grey.constScanLine(y);
      for (int x = 0; x < grey.width(); ++x) {
        const std::size_t band = static_cast<std::size_t>(across == Qt::Horizontal ? y : x) * kBands / length;
        sum[band] += line[x];
        count[band] += 1;
      }
    }
    for (std::size_t band = 0; band < kBands; ++band) sum[band] /= count[band];
    return sum;
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::SpriteArtTest)
#include "test_sprite_art.moc"
