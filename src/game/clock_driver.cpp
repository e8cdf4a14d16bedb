#include "game/clock_driver.h"

#include <algorithm>

#include "game/game.h"
#include "game/interlude.h"
#include "game/tick.h"
#include "game/peer.h"

namespace lv {

ClockDriver::ClockDriver(Game& g, Now now)
    : tick([](Game& game) { MainTick(game); }),
      interludeEnd([](Game& game) { InterludeTimer(game); }),
      g_(g),
      now_(std::move(now)) {}

bool ClockDriver::Wake() {
  if (g_.ended) {
    return false;
  }
  NoteInterludeTimer();
  if (!g_.MayGoOn()) {
    // A box waits for the player: nothing runs, and the clock's time starts again once it is
    // closed, so no burst of ticks makes up for the time it was open.
    mainRunning_ = false;
    return false;
  }
  // Messages that waited for a box to close come first, before any further tick.
  ApplyWaitingPeerMessages(g_);
  RunMainTicks();
  if (g_.MayGoOn()) RunInterludeTimer();
  return true;
}

void ClockDriver::RunMainTicks() {
  const Timer& clock = g_.tickClock;
  if (!clock.enabled || clock.intervalMs <= 0) {
    mainRunning_ = false;
    return;
  }
  const std::int64_t now = now_();
  if (!mainRunning_ || clock.generation != mainGeneration_) {
    mainRunning_ = true;
    mainGeneration_ = clock.generation;
    mainBase_ = now;
    ticksRun_ = 0;
    serialAtRestart_ = g_.tickSerial;
    return;
  }
  std::int64_t due = (now - mainBase_) / clock.intervalMs - ticksRun_;
  if (due > kMaxTicksDue) {
    // A stall: forget the missed ticks and go on at the normal beat from here.
    mainBase_ = now - clock.intervalMs;
    ticksRun_ = 0;
    due = 1;
  }
  for (; due > 0; --due) {
    tick(g_);
    ++ticksRun_;
    // A box posted by the tick, the end of the game or a switch of the clock ends this round.
    if (!g_.MayGoOn() || !clock.enabled || clock.generation != mainGeneration_) break;
  }
}

void ClockDriver::NoteInterludeTimer() {
  const Timer& timer = g_.interlude.msgTimer;
  if (!timer.enabled) {
    msgRunning_ = false;
  } else if (!msgRunning_ || timer.generation != msgGeneration_) {
    // Its time counts from here, even when a hold keeps it from firing until later.
    msgRunning_ = true;
    msgGeneration_ = timer.generation;
    msgBase_ = now_();
  }
}

void ClockDriver::RunInterludeTimer() {
  NoteInterludeTimer();
  const Timer& timer = g_.interlude.msgTimer;
  if (msgRunning_ && now_() - msgBase_ >= timer.intervalMs) {
    msgRunning_ = false;
    interludeEnd(g_);
  }
}

double ClockDriver::FractionAt(std::int64_t atMs) const {
  const Timer& clock = g_.tickClock;
  if (!clock.enabled || !mainRunning_ || clock.intervalMs <= 0 || g_.tickSerial == serialAtRestart_) {
    return 1.0;
  }
  const std::int64_t lastTickAt = mainBase_ + ticksRun_ * clock.intervalMs;
  return std::clamp(static_cast<double>(atMs - lastTickAt) / clock.intervalMs, 0.0, 1.0);
}

std::int64_t ClockDriver::NextDueAt() const {
  std::int64_t due = kNothingDue;
  if (!g_.MayGoOn()) return due;  // until the box is closed
  const Timer& clock = g_.tickClock;
  if (clock.enabled && clock.intervalMs > 0) {
    // A clock switched on since the last wake starts its base at the next one: at once.
    const bool noticed = mainRunning_ && clock.generation == mainGeneration_;
    due = noticed ? mainBase_ + (ticksRun_ + 1) * clock.intervalMs : 0;
  }
  const Timer& timer = g_.interlude.msgTimer;
  if (timer.enabled) {
    const bool noticed = msgRunning_ && timer.generation == msgGeneration_;
    due = std::min(due, noticed ? msgBase_ + timer.intervalMs : 0);
  }
  return due;
}

}  // namespace lv
