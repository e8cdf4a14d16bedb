#include "ui/game_clock.h"

#include <QElapsedTimer>
#include <memory>

#include "game/game.h"

namespace lv {

namespace {

ClockDriver::Now SteadyClock() {
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  return [started] { return started->elapsed(); };
}

}  // namespace

GameClock::GameClock(Game& g, Now now, QObject* parent)
    : QObject(parent), g_(g), driver_(g, now ? std::move(now) : SteadyClock()) {
  timer_.setTimerType(Qt::PreciseTimer);
  timer_.setInterval(kWakeMs);
  connect(&timer_, &QTimer::timeout, this, &GameClock::Wake);
}

void GameClock::Start() { timer_.start(); }
void GameClock::Stop() { timer_.stop(); }

void GameClock::Wake() {
  if (g_.ended) {
    timer_.stop();
    return;
  }
  if (driver_.Wake() && afterWake) afterWake();
}

}  // namespace lv
