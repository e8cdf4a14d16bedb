// The Qt adapters of the game's services, with real message boxes and the real clock.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "counting_clock.h"
#include "game/game.h"
#include "platform/qt_dialogs.h"
#include "ui/game_clock.h"

namespace lv::test {
namespace {

struct SeenBox {
  QString caption, text;
  int buttons = 0;
  bool ok = false;
};

// Closes the next modal box `afterMs` from now with its OK button, noting what it showed.
void CloseNextBox(int afterMs, SeenBox* seen) {
  QTimer::singleShot(afterMs, [seen] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) return;
    seen->caption = box->windowTitle();
    seen->text = box->text();
    seen->buttons = static_cast<int>(box->buttons().size());
    seen->ok = box->button(QMessageBox::Ok) != nullptr;
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  void aMessageBoxHasTheGamesCaptionAndAnOkButton() {
    QtDialogs dialogs;
    SeenBox seen;
    CloseNextBox(50, &seen);
    dialogs.Message("PAUSE MODE");
    QCOMPARE(seen.caption, QStringLiteral("Lone Vector"));
    QCOMPARE(seen.text, QStringLiteral("PAUSE MODE"));
    QCOMPARE(seen.buttons, 1);
    QVERIFY(seen.ok);
  }

  // A box opened inside a tick spins its own event loop while the real clock keeps waking: no
  // tick may run inside the held one, and none may be made up for afterwards.
  void aBoxInsideATickHoldsTheRealClock() {
    Game g;
    QtDialogs dialogs;
    GameClock clock(g);
    QElapsedTimer time;
    time.start();
    std::vector<qint64> tickTimes;
    int depth = 0, nested = 0;
    qint64 boxClosedAt = -1;
    clock.tick = [&](Game& game) {
      ClockHold hold(game);
      if (depth > 0) ++nested;
      ++depth;
      tickTimes.push_back(time.elapsed());
      if (tickTimes.size() == 3) {
        SeenBox seen;
        CloseNextBox(400, &seen);
        dialogs.Message("Unknown instruction # 9");
        boxClosedAt = time.elapsed();
      }
      --depth;
    };
    g.MainAutomation.SetInterval(50);
    g.MainAutomation.SwitchOn();
    clock.Start();
    QTRY_VERIFY_WITH_TIMEOUT(tickTimes.size() >= 6, 5000);
    clock.Stop();
    QCOMPARE(nested, 0);
    QVERIFY(boxClosedAt >= 0);
    QVERIFY2(tickTimes[3] - boxClosedAt >= 45,
             qPrintable(QStringLiteral("next tick %1 ms after the box").arg(tickTimes[3] - boxClosedAt)));
  }

  // A box opened between ticks (a cheat's message, from a key handler) lets the game run behind it.
  void aBoxBetweenTicksLetsTheRealClockRun() {
    QtDialogs dialogs;
    CountingClock real;
    real.clock.Start();
    QTest::qWait(100);
    const int before = real.ticks;
    SeenBox seen;
    CloseNextBox(500, &seen);
    dialogs.Message("CHEATER!");
    real.clock.Stop();
    QVERIFY2(real.ticks - before >= 6,
             qPrintable(QStringLiteral("%1 ticks behind the box").arg(real.ticks - before)));
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::PlatformTest)
#include "test_platform.moc"
