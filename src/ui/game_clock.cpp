/*
 * Drives the ClockDriver from one single-shot precise QTimer. Start plans the first beat and wakes
 * at once. Each Wake runs the driver, calls `frame` when the planned beat has passed, and then
 * Schedule sets the timer again. Stop, or the game ending, clears running_ so nothing reschedules.
 */
#include "ui/game_clock.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "game/game.h"

namespace lv {

namespace {

ClockDriver::Now SteadyClock() {
  // Held by a shared_ptr so that every copy of the returned function reads the same started timer.
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  return [started] { return started->elapsed(); };
}

}  // namespace

GameClock::GameClock(Game& g, Now now, QObject* parent)
    : QObject(parent), g_(g), now_(now ? std::move(now) : SteadyClock()), driver_(g, now_) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &GameClock::Wake);
}

void GameClock::Start() {
  running_ = true;
  nextBeat_ = BeatAfter(now_());
  timer_.start(0);
}

void GameClock::Stop() {
  running_ = false;
  timer_.stop();
}

void GameClock::WakeSoon() {
  if (running_) timer_.start(0);
}

void GameClock::SetRefreshRate(double hz) {
  // The negated range test also sends NaN to the default.
  if (!(hz >= 20.0 && hz <= 500.0)) hz = kDefaultRefreshHz;
  periodMs_ = 1000.0 / hz;
  nextBeat_ = BeatAfter(now_());
}

std::int64_t GameClock::BeatAfter(std::int64_t now) const {
  // Beats lie on a grid from time 0 of the clock: k * period, rounded to the millisecond. Rounding
  // may land the first candidate on `now` itself, which would wake us again at once: step on.
  auto k = static_cast<std::int64_t>(std::floor(static_cast<double>(now) / periodMs_)) + 1;
  std::int64_t beat = std::llround(static_cast<double>(k) * periodMs_);
  while (beat <= now) beat = std::llround(static_cast<double>(++k) * periodMs_);
  return beat;
}

void GameClock::Wake() {
  if (g_.ended) {
    Stop();
    return;
  }
  const bool ran = driver_.Wake();
  std::int64_t now = now_();
  if (now >= nextBeat_) {
    // The frame gets the grid time it was due for, even when the wake came late.
    const std::int64_t beat = nextBeat_;
    nextBeat_ = BeatAfter(now);
    if (ran && frame && !g_.ended) frame(beat);
    // Read again because the frame itself took time.
    now = now_();
  }
  if (g_.ended) {
    Stop();
    return;
  }
  if (running_) Schedule(now);
}

void GameClock::Schedule(std::int64_t now) {
  if (!g_.MayGoOn()) {
    timer_.start(kBoxOpenWakeMs);
    return;
  }
  std::int64_t next = std::min(driver_.NextDueAt(), now + kIdleWakeMs);
  if (frame) next = std::min(next, nextBeat_);
  // Clamped so a past-due time gives 0 and no wait exceeds kIdleWakeMs.
  timer_.start(static_cast<int>(std::clamp<std::int64_t>(next - now, 0, kIdleWakeMs)));
}

}  // namespace lv
