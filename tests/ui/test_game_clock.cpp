// The game clock driver against a clock the test moves: ticks from a time base, no tick while a
// box is open, no burst after a stall or a box, a fresh base after every switch-on, the
// interlude's timer and the frames' beat.

#include <QtTest>
#include <cmath>
#include <cstdlib>

#include "counting_clock.h"
#include "game/game.h"
#include "headless/headless.h"
#include "ui/game_clock.h"

namespace lv::test {

class GameClockTest : public QObject {
  Q_OBJECT

  // A game with its clock on at 50 ms and a tick that only counts.
  struct Rig {
    Rig() : clock(g, [this] { return now; }) {
      clock.tick = [this](Game& game) {
        ++game.tickSerial;
        tickTimes.push_back(now);
        if (duringTick) duringTick();
      };
      clock.interludeEnd = [this](Game& game) {
        interludeEnds.push_back(now);
        game.interlude.msgTimer.SwitchOff();
      };
      g.tickClock.SetInterval(50);
      g.tickClock.SwitchOn();
    }
    // Wakes the driver every `stepMs` until `untilMs`.
    void RunTo(std::int64_t untilMs, std::int64_t stepMs = 4) {
      while (now + stepMs <= untilMs) {
        now += stepMs;
        clock.Wake();
      }
    }
    std::int64_t now = 0;
    Game g;
    GameClock clock;
    std::vector<std::int64_t> tickTimes;
    std::vector<std::int64_t> interludeEnds;
    std::function<void()> duringTick;
  };

 private slots:
  void keepsTimeOverAMinute_data() {
    QTest::addColumn<int>("pattern");
    QTest::newRow("steady 4 ms wakes") << 0;
    QTest::newRow("wakes late by 1 to 9 ms") << 1;
    QTest::newRow("coarse 16 ms wakes") << 2;
  }
  void keepsTimeOverAMinute() {
    QFETCH(int, pattern);
    Rig rig;
    std::srand(7);
    while (rig.now < 60000) {
      rig.now += pattern == 0 ? 4 : pattern == 1 ? 1 + std::rand() % 9 : 16;
      rig.clock.Wake();
    }
    const auto ticks = static_cast<int>(rig.tickTimes.size());
    QVERIFY2(std::abs(ticks - 1200) <= 1, qPrintable(QStringLiteral("%1 ticks in 60 s").arg(ticks)));
  }

  void aStallDropsItsBacklog() {
    Rig rig;
    rig.RunTo(1000);
    const auto before = rig.tickTimes.size();
    rig.now += 700;  // the machine stood still for 14 ticks
    rig.clock.Wake();
    QCOMPARE(rig.tickTimes.size(), before + 1);
    rig.RunTo(rig.now + 48);
    QCOMPARE(rig.tickTimes.size(), before + 1);
    rig.RunTo(rig.now + 4);
    QCOMPARE(rig.tickTimes.size(), before + 2);  // back on the 50 ms beat from the stall
  }

  void switchingOnAgainStartsANewTimeBase() {
    Rig rig;
    rig.RunTo(1000);
    rig.g.tickClock.SwitchOff();  // the pause box opens
    rig.RunTo(3000);
    const auto paused = rig.tickTimes.size();
    rig.g.tickClock.SwitchOn();  // ... and is closed at 3000 ms
    rig.RunTo(3048);
    QCOMPARE(rig.tickTimes.size(), paused);  // no catch-up for the pause
    rig.RunTo(3060);
    QCOMPARE(rig.tickTimes.size(), paused + 1);
    QCOMPARE(rig.tickTimes.back(), 3056);  // 50 ms after the first wake after switching on
  }

  // A box posted by a tick (a kill pass's "Unknown instruction #") or between ticks (a cheat's
  // message): no tick while it is open, and none made up for afterwards.
  void noTickRunsWhileABoxIsOpenAndNoneIsMadeUp_data() {
    QTest::addColumn<bool>("fromATick");
    QTest::newRow("posted by a tick") << true;
    QTest::newRow("posted between ticks") << false;
  }
  void noTickRunsWhileABoxIsOpenAndNoneIsMadeUp() {
    QFETCH(bool, fromATick);
    Rig rig;
    HeadlessServices dialogs;
    dialogs.keepOpen = true;
    rig.g.services.dialogs = &dialogs;
    rig.RunTo(100);
    bool posted = false;
    if (fromATick) {
      rig.duringTick = [&] {
        if (!posted) rig.g.PostBox("Unknown instruction #9");
        posted = true;
      };
    } else {
      rig.g.PostBox("CHEATER!");
    }
    rig.RunTo(160);  // the tick at 154 posts it, or it is open already
    const auto atBox = rig.tickTimes.size();
    rig.RunTo(2160);  // the player reads it for two seconds
    QCOMPARE(rig.tickTimes.size(), atBox);
    QCOMPARE(rig.clock.FractionAt(rig.now), 1.0);  // nothing glides behind the box
    QVERIFY(dialogs.CloseOldest());
    const std::int64_t closedAt = rig.now;
    rig.RunTo(closedAt + 48);
    QCOMPARE(rig.tickTimes.size(), atBox);  // no burst for the time it was open
    rig.RunTo(closedAt + 60);
    QCOMPARE(rig.tickTimes.size(), atBox + 1);
  }

  void theInterludeEndsOnceWhenItsIntervalHasPassed() {
    Rig rig;
    Timer& msgTimer = rig.g.interlude.msgTimer;
    rig.g.tickClock.SwitchOff();
    msgTimer.SetInterval(3000);
    msgTimer.SwitchOn();
    rig.RunTo(1000);
    // A second level end restarts the interlude with the newer interval.
    msgTimer.SwitchOff();
    msgTimer.SetInterval(16000);
    msgTimer.SwitchOn();
    rig.RunTo(16000);
    QVERIFY(rig.interludeEnds.empty());
    rig.RunTo(40000);
    QCOMPARE(rig.interludeEnds, std::vector<std::int64_t>{17004});
  }

  void theInterludeDoesNotEndWhileABoxIsOpen() {
    Rig rig;
    HeadlessServices dialogs;
    dialogs.keepOpen = true;
    rig.g.services.dialogs = &dialogs;
    rig.g.tickClock.SwitchOff();
    rig.g.interlude.msgTimer.SetInterval(3000);
    rig.g.interlude.msgTimer.SwitchOn();
    rig.g.PostBox("Unknown instruction #9");  // the level start's, say
    rig.RunTo(5000);
    QVERIFY(rig.interludeEnds.empty());
    QVERIFY(dialogs.CloseOldest());
    rig.RunTo(5004);
    QCOMPARE(rig.interludeEnds.size(), std::size_t{1});
  }

  void fractionGoesFromTheLastTickToTheNext() {
    Rig rig;
    QCOMPARE(rig.clock.Fraction(), 1.0);  // nothing has glided yet
    rig.RunTo(100);                       // base at 4, ticks at 54 and 104 are not yet due
    rig.RunTo(104);
    QCOMPARE(rig.tickTimes.back(), 104);
    rig.now = 129;
    QCOMPARE(rig.clock.Fraction(), 0.5);
    rig.now = 300;
    QCOMPARE(rig.clock.Fraction(), 1.0);
    rig.g.tickClock.SwitchOff();
    QCOMPARE(rig.clock.Fraction(), 1.0);
  }

  // Frames on the display's beat, however often the clock wakes: at 60 Hz one every 16 or 17 ms,
  // each for a later moment than the last, and never two for the same beat.
  void framesFallOnTheDisplaysBeat_data() {
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("wakeMs");
    QTest::newRow("60 Hz, woken every millisecond") << 60.0 << 1;
    QTest::newRow("60 Hz, woken every 4 ms") << 60.0 << 4;
    QTest::newRow("144 Hz, woken every millisecond") << 144.0 << 1;
  }
  void framesFallOnTheDisplaysBeat() {
    QFETCH(double, hz);
    QFETCH(int, wakeMs);
    Rig rig;
    rig.clock.SetRefreshRate(hz);
    std::vector<std::int64_t> frames;
    rig.clock.frame = [&](std::int64_t presentMs) { frames.push_back(presentMs); };
    // Each wake also twice more in the same millisecond, as a busy event loop may.
    while (rig.now < 10000) {
      rig.now += wakeMs;
      for (int again = 0; again < 3; ++again) rig.clock.Wake();
    }
    const double period = 1000.0 / hz;
    QVERIFY2(std::abs(static_cast<double>(frames.size()) - 10000 / period) <= 2,
             qPrintable(QStringLiteral("%1 frames in 10 s").arg(frames.size())));
    for (std::size_t i = 1; i < frames.size(); ++i) {
      const std::int64_t interval = frames[i] - frames[i - 1];
      QVERIFY2(interval >= std::floor(period) && interval <= std::max<double>(std::ceil(period), wakeMs + 1),
               qPrintable(QStringLiteral("frames at %1 and %2 ms").arg(frames[i - 1]).arg(frames[i])));
    }
  }

  void nothingRunsOnceTheGameHasEnded() {
    Rig rig;
    rig.RunTo(100);
    const auto before = rig.tickTimes.size();
    rig.g.ended = true;
    rig.RunTo(1000);
    QCOMPARE(rig.tickTimes.size(), before);
  }

  // The real clock, for measuring on this machine: LV_REAL_CLOCK_SECONDS=60 runs it for a minute.
  void realClockKeepsTime() {
    const int seconds = qEnvironmentVariableIntValue("LV_REAL_CLOCK_SECONDS");
    if (seconds <= 0) QSKIP("set LV_REAL_CLOCK_SECONDS to measure the real clock");
    CountingClock real;
    real.clock.Start();
    QTest::qWait(seconds * 1000);
    real.clock.Stop();
    qInfo("%d ticks in %d s (expected %d)", real.ticks, seconds, seconds * 20);
    QVERIFY(std::abs(real.ticks - seconds * 20) <= 1);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::GameClockTest)
#include "test_game_clock.moc"
