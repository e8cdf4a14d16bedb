// The game window after each way in, its input, its picture and the interlude window over it.

#include <QtTest>

#include <functional>
#include <utility>

#include "game/controls.h"
#include "game/interlude.h"
#include "game/world.h"
#include "picture/game_painter.h"
#include "ui/key_codes.h"
#include "picture/status_painter.h"
#include "patience.h"
#include "ui/wnd_next_level.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// The frames the window has painted once it stops painting: the frames already on their way when
// the game went still may come late on a busy machine. A window that never stops fails the test.
std::int64_t FramesOnceStill(const WndMain& window) {
  QElapsedTimer waited;
  waited.start();
  for (std::int64_t frames = window.FramesPainted(); waited.elapsed() < kPatienceMs;) {
    QTest::qWait(300);
    if (window.FramesPainted() == frames) return frames;
    frames = window.FramesPainted();
  }
  QTest::qFail("the window went on painting a still game", __FILE__, __LINE__);
  return -1;
}

}  // namespace

class GameWindowTest : public QObject {
  Q_OBJECT

  static void StartSinglePlayer(UiRig& rig) { rig.startup().menuOnePlayer->trigger(); }

 private slots:
  void opensFullScreenWithThePlanesInPlace_data() {
    QTest::addColumn<bool>("twoPlayers");
    QTest::newRow("single player") << false;
    QTest::newRow("two players on one computer") << true;
  }
  void opensFullScreenWithThePlanesInPlace() {
    QFETCH(bool, twoPlayers);
    UiRig rig;
    (twoPlayers ? rig.startup().menuTwoPlayers : rig.startup().menuOnePlayer)->trigger();
    WndMain* w = rig.main();
    QVERIFY(w->isVisible());
    QCOMPARE(w->geometry(), kScreen);
    QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(rig.g.w.screenWidth, 1920 * 15);
    QCOMPARE(rig.g.w.screenHeight, 1080 * 15);
    const Sprite* plane0 = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    const Sprite* plane1 = rig.g.w.sprites[SpriteKind::Plane].Get(1);
    QVERIFY(plane0->Visible());
    QCOMPARE(QPoint(plane0->Left(), plane0->Top()), QPoint(360, 200));
    QCOMPARE(plane1->Visible(), twoPlayers);
    QCOMPARE(QPoint(plane1->Left(), plane1->Top()), QPoint(1920, 200));
    QVERIFY(rig.g.tickClock.enabled);
    QCOMPARE(rig.g.tickClock.intervalMs, 50);
  }

  void repaintsBetweenTicksWhileLasersFly() {
    UiRig rig;
    StartSinglePlayer(rig);
    QTest::qWait(200);
    WndMain* window = rig.main();
    const std::int64_t before = window->FramesPainted();
    const std::uint32_t ticksBefore = rig.g.tickSerial;
    QElapsedTimer elapsed;
    elapsed.start();
    for (int shot = 0; shot < 10; ++shot) {
      QTest::mouseClick(window, Qt::LeftButton);
      QTest::qWait(100);
    }
    // The lasers glide between ticks, so there are more frames than ticks (on a busy machine once
    // it gets to paint between them); but never more than the display's beat gives (60 a second
    // here), however often the clock wakes.
    const auto frames = [&] { return window->FramesPainted() - before; };
    const auto ticks = [&] { return static_cast<std::int64_t>(rig.g.tickSerial - ticksBefore); };
    QTRY_VERIFY_WITH_TIMEOUT(frames() > ticks(), kPatienceMs);
    const std::int64_t beats = elapsed.elapsed() * 60 / 1000 + 1;
    QVERIFY2(frames() <= beats,
             qPrintable(QStringLiteral("%1 frames and %2 ticks in %3 ms").arg(frames()).arg(ticks()).arg(elapsed.elapsed())));
  }

  // Nothing moves while the clock is off (the pause box, an interlude, a host waiting): no frame
  // at all, until something moves again.
  void aStillGameIsNotPaintedAgain() {
    UiRig rig;
    StartSinglePlayer(rig);
    QTest::qWait(200);
    WndMain* window = rig.main();
    rig.g.tickClock.SwitchOff();
    const std::int64_t still = FramesOnceStill(*window);
    QTest::qWait(2000);
    QCOMPARE(window->FramesPainted(), still);
    // The clock back on (the pause box answered) and the mouse moves the plane: a frame shows it
    // with no tick at all, the clock's next being an hour away.
    rig.g.tickClock.SetInterval(3600 * 1000);
    rig.g.tickClock.SwitchOn();
    const std::uint32_t ticks = rig.g.tickSerial;
    DeliverMouseMove(rig.g, 1500 * 15);
    QTRY_VERIFY_WITH_TIMEOUT(window->FramesPainted() > still, kPatienceMs);
    QCOMPARE(rig.g.tickSerial, ticks);
  }

  void thePointerIsInvisible() {
    UiRig rig;
    StartSinglePlayer(rig);
    const QPixmap pointer = rig.main()->cursor().pixmap();
    QCOMPARE(pointer.size(), QSize(32, 32));
    const QImage pixels = pointer.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 32; ++x) QCOMPARE(qAlpha(pixels.pixel(x, y)), 0);
    }
  }

  void keysMapToTheGamesCodes_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("code");
    QTest::newRow("Enter") << int(Qt::Key_Return) << 13;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << 13;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << 27;
    QTest::newRow("left") << int(Qt::Key_Left) << 37;
    QTest::newRow("right") << int(Qt::Key_Right) << 39;
    QTest::newRow("P") << int(Qt::Key_P) << 80;
    QTest::newRow("digit") << int(Qt::Key_7) << 55;
    QTest::newRow("shift alone") << int(Qt::Key_Shift) << 0;
  }
  void keysMapToTheGamesCodes() {
    QFETCH(int, qtKey);
    QFETCH(int, code);
    QCOMPARE(GameKeyCode(qtKey), code);
  }

  void arrowsAndTheMouseSteerAndEveryButtonFires() {
    UiRig rig;
    StartSinglePlayer(rig);
    WndMain* w = rig.main();
    Sprite* plane0 = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    QTest::keyClick(w, Qt::Key_Right);
    QCOMPARE(plane0->Left(), 360 + 450);
    QTest::keyClick(w, Qt::Key_Right, Qt::NoModifier);
    QTest::keyEvent(QTest::Press, w, Qt::Key_Left, Qt::NoModifier);  // a held key's repeats count
    QCOMPARE(plane0->Left(), 360 + 450);
    QTest::mouseMove(w, QPoint(700, 500));
    QCOMPARE(plane0->Left(), 700 * 15 - 450);
    const std::int16_t cursorBefore = rig.g.w.laserCursor;
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, QPoint(700, 500));
    QVERIFY(rig.g.w.laserCursor != cursorBefore);
    QVERIFY(rig.g.w.lasers[rig.g.w.laserCursor].active);
  }

  void typedTextReachesTheCheatCodes() {
    UiRig rig;
    StartSinglePlayer(rig);
    QTest::keyClicks(rig.main(), QStringLiteral("xxTarPon"));
    // Its P is also the pause key.
    QCOMPARE(rig.services.messages, (std::vector<std::string>{"PAUSE MODE", "Debug mode enabled!"}));
  }

  void theInterludeShowsCentredAndTakesTheKeys() {
    UiRig rig;
    StartSinglePlayer(rig);
    rig.g.w.levelNumber = 2;
    InterludeCreate(rig.g);
    WndNextLevel* interlude = rig.main()->NextLevel();
    QVERIFY(interlude->isVisible());
    QCOMPARE(interlude->size(), QSize(324, 63));
    QCOMPARE(interlude->pos(), QPoint((1920 * 15 - 4860) / 2 / 15, (1080 * 15 - 945) / 2 / 15));
    QCOMPARE(interlude->lblWelldone()->text(),
             QStringLiteral("Well done! You're good enough for level  2 !"));
    // The whole sentence shows: wrapped inside the part of the label the window does not cut off.
    const QLabel* label = interlude->lblWelldone();
    QCOMPARE(label->geometry(), QRect(8, 8, 321, 73));
    const QRect text =
        label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
    QVERIFY(label->mapTo(interlude, text.bottomRight()).x() < interlude->width());
    QVERIFY(label->mapTo(interlude, text.bottomRight()).y() < interlude->height());

    // The game window takes no input meanwhile; other keys on the interlude do nothing.
    const std::int32_t left = rig.g.w.sprites[SpriteKind::Plane].Get(0)->Left();
    QTest::keyClick(rig.main(), Qt::Key_Left);
    QTest::mouseMove(rig.main(), QPoint(100, 100));
    QCOMPARE(rig.g.w.sprites[SpriteKind::Plane].Get(0)->Left(), left);
    QTest::keyClick(interlude, Qt::Key_A);
    QCOMPARE(rig.services.ends, 0);
    QTest::keyClick(interlude, Qt::Key_Escape);
    QCOMPARE(rig.services.ends, 1);
  }

  void theInterludeEndsAndHandsTheGameBack() {
    UiRig rig;
    StartSinglePlayer(rig);
    rig.g.w.levelNumber = 3;
    InterludeCreate(rig.g);
    QCOMPARE(rig.g.interlude.msgTimer.intervalMs, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(!rig.main()->NextLevel()->isVisible(), kPatienceMs);
    QVERIFY(rig.g.battleTakesInput);
    QVERIFY(rig.g.tickClock.enabled);
  }

  void thePictureShowsThePlaneOnTheBackground() {
    UiRig rig;
    StartSinglePlayer(rig);
    QImage frame(kScreen.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::red);
    PaintGame(frame, rig.g, rig.main()->Art(), 1.0);
    const Sprite* plane0 = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    const QPoint planeCentre(plane0->Left() / 15 + 30, plane0->Top() / 15 + 33);
    QVERIFY(frame.pixelColor(planeCentre) != frame.pixelColor(planeCentre + QPoint(0, 100)));
    // The sea reaches the far corner of the screen, and nothing is left unpainted.
    const QColor corner = frame.pixelColor(1900, 1070);
    QVERIFY(corner != QColor(Qt::black) && corner.blue() > corner.red());
  }

  void aGlidingEnemyIsDrawnBetweenItsTickPositions() {
    UiRig rig;
    StartSinglePlayer(rig);
    rig.g.tickClock.SwitchOff();
    auto paint = [&](double fraction) {
      QImage frame(kScreen.size(), QImage::Format_ARGB32_Premultiplied);
      PaintGame(frame, rig.g, rig.main()->Art(), fraction);
      return frame;
    };
    const QImage sea = paint(1.0);
    Sprite* enemy = rig.g.w.sprites[EnemySpriteKind(3)].Create(400);
    enemy->SetLeft(15 * 1500);
    enemy->SetTop(15 * 500);
    enemy->Show();
    rig.g.tickSerial = 77;
    enemy->GlideTop(-15 * 100, 77);  // the tick moved it 100 px up
    // The first row where the enemy shows over the sea.
    auto topDrawn = [&](double fraction) {
      const QImage frame = paint(fraction);
      for (int y = 0; y < frame.height(); ++y) {
        for (int x = 1500; x < 1605; ++x) {
          if (frame.pixel(x, y) != sea.pixel(x, y)) return y;
        }
      }
      return -1;
    };
    const int atTick = topDrawn(1.0);
    QVERIFY(atTick >= 400 && atTick < 549);
    QCOMPARE(topDrawn(0.5), atTick + 50);
    QCOMPARE(topDrawn(0.0), atTick + 100);
  }

  void theWaitingNoteSitsAboveTheStatusLine() {
    UiRig rig;
    StartSinglePlayer(rig);
    // The corner's picture and the note's, each laid alone on a clear window: the rows each touches.
    const StatusLine line = ReadStatusLine(
        rig.g, QStringLiteral("Waiting for the other player. Join at 192.0.2.2 or fd00::2 (port 1200)"));
    const std::vector<StatusPicture> pictures = RenderStatusLine(line, rig.main()->Art(), kScreen.size(), 1);
    QVERIFY(pictures.size() == 2);  // the corner first, the note last
    auto rowsPainted = [&](const StatusPicture& laid) {
      QImage picture(kScreen.size(), QImage::Format_ARGB32_Premultiplied);
      picture.fill(Qt::transparent);
      {
        QPainter painter(&picture);
        painter.drawImage(laid.at, laid.image);
      }
      std::pair<int, int> rows{picture.height(), -1};
      for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < 900; ++x) {
          if (qAlpha(picture.pixel(x, y)) == 0) continue;
          rows = {std::min(rows.first, y), std::max(rows.second, y)};
          break;
        }
      }
      return rows;
    };
    const auto status = rowsPainted(pictures.front());
    const auto note = rowsPainted(pictures.back());
    QVERIFY(note.second >= 0 && status.second >= 0);
    QVERIFY2(note.second < status.first,
             qPrintable(QStringLiteral("note rows %1-%2, status rows %3-%4")
                            .arg(note.first).arg(note.second).arg(status.first).arg(status.second)));
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::GameWindowTest)
#include "test_game_window.moc"
