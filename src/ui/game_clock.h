#pragma once
// Wakes the game's clock driver (game/clock_driver.h) from a precise Qt timer, with real time from a
// steady clock, and paces the window's frames on the display's beat.
//
// The timer is single-shot and set each time for the first thing that needs it: the next tick or
// interlude end the driver has due, or the next frame beat while frames are wanted. Frames fall on
// a fixed grid of the display's refresh period, not on whenever a tick happened to wake us, so
// their intervals stay even; a tick due between two beats runs on time without a frame of its own.

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "game/clock_driver.h"

namespace lv {

struct Game;

class GameClock : public QObject {
  Q_OBJECT

 public:
  using Now = ClockDriver::Now;
  // The longest sleep while nothing is due: a clock the model switches on between wakes is
  // noticed within this, as the frames would notice it at 60 Hz.
  static constexpr int kIdleWakeMs = 16;
  // While a box waits for the player nothing can run; whoever closes it calls WakeSoon, and this
  // is only the fallback.
  static constexpr int kBoxOpenWakeMs = 250;
  static constexpr double kDefaultRefreshHz = 60.0;

  // `now` defaults to a steady clock started with the object.
  explicit GameClock(Game& g, Now now = {}, QObject* parent = nullptr);

  // Starts waking; Stop ends that.
  void Start();
  void Stop();
  // Wakes at once instead of at the planned time: the game may go on again (a box was closed).
  void WakeSoon();
  // One wake-up: runs the ticks that are due and, when its time has come, the interlude's end;
  // then, on a beat, asks for a frame. Sets the timer for the next wake.
  void Wake();

  double Fraction() const { return driver_.Fraction(); }
  double FractionAt(std::int64_t atMs) const { return driver_.FractionAt(atMs); }
  std::int64_t NowMs() const { return now_(); }

  // The display's refresh rate (Hz); nonsense (0, negative, absurd) gives kDefaultRefreshHz.
  void SetRefreshRate(double hz);

 private:
  void Schedule(std::int64_t now);
  std::int64_t BeatAfter(std::int64_t now) const;

  Game& g_;
  Now now_;
  ClockDriver driver_;
  QTimer timer_;
  bool running_ = false;
  double periodMs_ = 1000.0 / kDefaultRefreshHz;
  std::int64_t nextBeat_ = 0;

 public:
  // What a tick and the end of an interlude run; tests replace them.
  std::function<void(Game&)>& tick = driver_.tick;
  std::function<void(Game&)>& interludeEnd = driver_.interludeEnd;
  // Runs on each frame beat after a wake that was not held, with the time the frame is for (the
  // window composes its picture for that moment). Null: no frames, the clock only ticks.
  std::function<void(std::int64_t presentMs)> frame;
};

}  // namespace lv
