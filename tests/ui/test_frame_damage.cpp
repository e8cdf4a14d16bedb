// Damage drawing kept honest: a minute of the campaign played by the autopilot, every frame painted
// only where FrameDamage says over the frame before, must equal the same frame painted whole.

#include <QFile>
#include <QtTest>
#include <cstring>
#include <vector>

#include "base/data_folder.h"
#include "game/game.h"
#include "game/start.h"
#include "headless/autopilot.h"
#include "headless/headless.h"
#include "picture/game_painter.h"
#include "picture/status_painter.h"
#include "ui_rig.h"

namespace lv::test {

class FrameDamageTest : public QObject {
  Q_OBJECT

  // The first pixel where two pictures differ, or a null point.
  static QPoint FirstDifference(const QImage& a, const QImage& b) {
    for (int y = 0; y < a.height(); ++y) {
      if (std::memcmp(a.constScanLine(y), b.constScanLine(y), static_cast<std::size_t>(a.bytesPerLine())) ==
          0) {
        continue;
      }
      for (int x = 0; x < a.width(); ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) return QPoint(x, y);
      }
    }
    return QPoint(-1, -1);
  }

 private slots:
  void everyDamageFrameEqualsTheWholeFrame_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << qreal(1);
    QTest::newRow("1280 x 720 at twice the pixels") << QSize(1280, 720) << qreal(2);
  }
  void everyDamageFrameEqualsTheWholeFrame() {
    QFETCH(QSize, window);
    QFETCH(qreal, dpr);
    QFile dataFile(
        QString::fromStdString(InDataFolder(ProgramFolder().toStdString(), data_folder::kGameData)));
    QVERIFY(dataFile.open(QIODevice::ReadOnly));
    const QByteArray bytes = dataFile.readAll();
    HeadlessGame rig("/game", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 4242);
    Game& g = *rig.g;
    g.services.audio = nullptr;
    g.w.screenWidth = window.width() * tuning::kTwipsPerPixel;
    g.w.screenHeight = window.height() * tuning::kTwipsPerPixel;
    InitGame(g);
    QVERIFY(!g.ended);
    const SpriteArt art = LoadSpriteArt(ProgramFolder(), dpr, window);

    QImage damaged(window * dpr, QImage::Format_ARGB32_Premultiplied);
    damaged.setDevicePixelRatio(dpr);
    damaged.fill(Qt::magenta);  // shows wherever a frame forgot to draw
    QImage whole = damaged;
    const QRegion everything(QRect(QPoint(0, 0), window));
    FramePicture before;
    StatusPictures status;
    int partial = 0;
    constexpr int kTicks = 1200;  // a minute of play
    for (int tick = 0; tick < kTicks && !g.ended; ++tick) {
      StepInterludeTimer(g);
      FlyAutopilot(g, tick);
      StepMainTick(g);
      // The network game's note comes and goes, over whatever flies beneath it.
      const QString note = (tick / 150) % 2 == 1 ? QStringLiteral("Waiting for the other player") : QString();
      for (const double fraction : {0.0, 0.5}) {
        const FramePicture frame = ComposeFrame(g, art, fraction, window, dpr,
                                                status.For(ReadStatusLine(g, note), art, window, dpr));
        const QRegion damage = before.items.empty() ? everything : FrameDamage(before, frame);
        partial += damage != everything;
        {
          QPainter painter(&damaged);
          PaintFrame(painter, frame, art, damage);
        }
        {
          QPainter painter(&whole);
          PaintFrame(painter, frame, art, everything);
        }
        const QPoint differs = FirstDifference(damaged, whole);
        QVERIFY2(differs.x() < 0, qPrintable(QStringLiteral("tick %1 at %2: pixel %3,%4 differs")
                                                 .arg(tick)
                                                 .arg(fraction)
                                                 .arg(differs.x())
                                                 .arg(differs.y())));
        before = frame;
      }
    }
    // Most frames were drawn in part, or the test proved nothing.
    QVERIFY2(partial > kTicks, qPrintable(QStringLiteral("%1 partial frames").arg(partial)));
  }

  // A window larger than the screen its sea was drawn for, with sprites cut by its edges and by
  // the sea's, painted in part: there it is the whole frame's pixels, black beyond the sea, and
  // outside the part nothing is painted.
  void aPartOfTheFrameIsTheWholeFramesPixelsThere() {
    const SpriteArt art = LoadSpriteArt(ProgramFolder(), 1.0, QSize(320, 240));
    FramePicture frame;
    frame.size = QSize(400, 300);
    auto add = [&](SpriteKind kind, QPointF at) {
      const QImage& image = art.Picture(kind, 0);
      frame.items.push_back({image, at, image.deviceIndependentSize(),
                             static_cast<std::uint32_t>(frame.items.size()), image.cacheKey(),
                             &art.Spans(kind, 0)});
    };
    add(EnemySpriteKind(3), QPointF(-40, -30));      // cut by the window's corner
    add(EnemySpriteKind(3), QPointF(280, 200));      // across the sea's corner
    add(SpriteKind::EnemyLaser, QPointF(395, 100));  // cut by the window's right edge
    add(SpriteKind::EnemyExplosion, QPointF(250, 220));
    QImage part(frame.size, QImage::Format_ARGB32_Premultiplied);
    part.fill(Qt::magenta);
    QImage whole = part.copy();
    QImage expected = part.copy();
    const QRegion area = QRegion(0, 0, 400, 300) - QRegion(100, 100, 50, 50);
    {
      QPainter painter(&part);
      PaintFrame(painter, frame, art, area);
    }
    {
      QPainter painter(&whole);
      PaintFrame(painter, frame, art, QRegion(0, 0, 400, 300));
    }
    {
      QPainter painter(&expected);
      painter.setClipRegion(area);
      painter.drawImage(0, 0, whole);
    }
    const QPoint differs = FirstDifference(part, expected);
    QVERIFY2(differs.x() < 0,
             qPrintable(QStringLiteral("pixel %1,%2 differs").arg(differs.x()).arg(differs.y())));
    QCOMPARE(part.pixelColor(399, 299), QColor(Qt::black));
    QCOMPARE(part.pixelColor(120, 120), QColor(Qt::magenta));  // outside the area: left alone
  }

  void theDamageIsWhereSomethingMoved() {
    const SpriteArt art = LoadSpriteArt(ProgramFolder(), 1.0, QSize(640, 480));
    FramePicture before;
    before.size = QSize(640, 480);
    const QSizeF laser = art.Picture(SpriteKind::EnemyLaser, 0).deviceIndependentSize();
    before.items.push_back({art.Picture(SpriteKind::EnemyLaser, 0), QPointF(100, 100), laser, 1,
                            art.Picture(SpriteKind::EnemyLaser, 0).cacheKey()});
    before.items.push_back({art.Picture(SpriteKind::EnemyLaser, 0), QPointF(400, 300), laser, 2,
                            art.Picture(SpriteKind::EnemyLaser, 0).cacheKey()});
    FramePicture after = before;
    QVERIFY(FrameDamage(before, after).isEmpty());
    after.items[1].at = QPointF(400, 340);
    const QRegion damage = FrameDamage(before, after);
    QVERIFY(!damage.isEmpty());
    QVERIFY(damage.contains(before.items[1].Rect().toAlignedRect()));
    QVERIFY(damage.contains(after.items[1].Rect().toAlignedRect()));
    QVERIFY(!damage.intersects(before.items[0].Rect().toAlignedRect()));  // the still one is left alone
    // A laser gone, or a new one, is damage too; another window size is all of it.
    after = before;
    after.items.pop_back();
    QVERIFY(FrameDamage(before, after).contains(before.items[1].Rect().toAlignedRect()));
    after.size = QSize(800, 600);
    QCOMPARE(FrameDamage(before, after), QRegion(0, 0, 800, 600));
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::FrameDamageTest)
#include "test_frame_damage.moc"
