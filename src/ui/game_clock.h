#pragma once
// Wakes the game's clock driver (game/clock_driver.h) every few milliseconds from a precise Qt
// timer, with real time from a steady clock.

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
  static constexpr int kWakeMs = 4;

  // `now` defaults to a steady clock started with the object.
  explicit GameClock(Game& g, Now now = {}, QObject* parent = nullptr);

  // Starts waking every kWakeMs (a precise timer); Stop ends that.
  void Start();
  void Stop();
  // One wake-up: runs the ticks that are due and, when its time has come, the interlude's end.
  void Wake();

  double Fraction() const { return driver_.Fraction(); }

 private:
  Game& g_;
  ClockDriver driver_;
  QTimer timer_;

 public:
  // What a tick and the end of an interlude run; tests replace them.
  std::function<void(Game&)>& tick = driver_.tick;
  std::function<void(Game&)>& interludeEnd = driver_.interludeEnd;
  // Runs after every wake that was not held (the window repaints from it).
  std::function<void()> afterWake;
};

}  // namespace lv
