// The Qt adapters of the game's services, with real message boxes and the real clock.

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "counting_clock.h"
#include "game/game.h"
#include "patience.h"
#include "platform/qt_dialogs.h"
#include "ui/game_clock.h"

namespace lv::test {

class PlatformTest : public QObject {
  Q_OBJECT

 private slots:
  // Posted boxes: the call returns at once, the boxes come up one at a time in the order posted,
  // each with the game's caption and its buttons, and each closing action runs on its answer.
  void boxesArePostedAndShownOneAtATimeInOrder() {
    QtDialogs dialogs;
    std::vector<std::string> closed;
    int afterClose = 0;
    dialogs.afterClose = [&] { ++afterClose; };
    dialogs.PostBox("PAUSE MODE", [&] { closed.push_back("PAUSE MODE"); });
    dialogs.Ask("A new version?", [&](bool yes) { closed.push_back(yes ? "yes" : "no"); });
    dialogs.PostBox("CHEATER!", [&] { closed.push_back("CHEATER!"); });
    QVERIFY(closed.empty());
    QVERIFY(dialogs.Open());

    QVERIFY(dialogs.Shown() == nullptr);  // it comes up on the next turn of the event loop
    QTRY_VERIFY(dialogs.Shown() != nullptr && dialogs.Shown()->isVisible());
    QMessageBox* box = dialogs.Shown();
    QCOMPARE(box->windowTitle(), QStringLiteral("Lone Vector"));
    QCOMPARE(box->text(), QStringLiteral("PAUSE MODE"));
    QCOMPARE(box->buttons().size(), 1);
    box->button(QMessageBox::Ok)->click();  // as the player does
    QCOMPARE(closed, std::vector<std::string>{"PAUSE MODE"});

    QTRY_VERIFY(dialogs.Shown() != nullptr);
    box = dialogs.Shown();
    QCOMPARE(box->text(), QStringLiteral("A new version?"));
    QVERIFY(box->button(QMessageBox::Yes) != nullptr && box->button(QMessageBox::No) != nullptr);
    dialogs.Answer(false);  // as a pad's east button does
    QCOMPARE(closed.back(), std::string("no"));

    QTRY_VERIFY(dialogs.Shown() != nullptr);
    QCOMPARE(dialogs.Shown()->text(), QStringLiteral("CHEATER!"));
    dialogs.Answer(false);  // a box with OK alone takes any answer as OK
    QCOMPARE(closed.back(), std::string("CHEATER!"));
    QVERIFY(!dialogs.Open());
    QCOMPARE(afterClose, 3);
  }

  // The real clock behind a box a tick posted: no tick while it is open, and none made up for
  // afterwards; nothing of the game waits in an event loop of its own.
  void aBoxPostedByATickStopsTheRealClockUntilAnswered() {
    Game g;
    QtDialogs dialogs;
    g.services.dialogs = &dialogs;
    GameClock clock(g);
    dialogs.afterClose = [&clock] { clock.WakeSoon(); };
    QElapsedTimer time;
    time.start();
    std::vector<qint64> tickTimes;
    clock.tick = [&](Game& game) {
      tickTimes.push_back(time.elapsed());
      if (tickTimes.size() == 3) game.PostBox("Unknown instruction #9");
    };
    g.tickClock.SetInterval(50);
    g.tickClock.SwitchOn();
    clock.Start();
    QTRY_VERIFY_WITH_TIMEOUT(dialogs.Shown() != nullptr, kPatienceMs);
    QTest::qWait(400);
    QCOMPARE(tickTimes.size(), std::size_t{3});
    const qint64 answeredAt = time.elapsed();
    dialogs.Answer(true);
    QTRY_VERIFY_WITH_TIMEOUT(tickTimes.size() >= 6, kPatienceMs);
    clock.Stop();
    QVERIFY2(tickTimes[3] - answeredAt >= 45,
             qPrintable(QStringLiteral("next tick %1 ms after the answer").arg(tickTimes[3] - answeredAt)));
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::PlatformTest)
#include "test_platform.moc"
