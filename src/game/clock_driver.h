#pragma once
// Drives the model's timers from real time: tickClock's ticks and the interlude's msgTimer.
// Plain C++: the window's Qt clock wakes it, and any other driver with a time source may.
//
// Ticks are counted from a time base, not from wake-ups, so the clock does not drift: at any
// moment floor(elapsed / interval) ticks are due. The base restarts whenever the model switches the
// clock on again (its generation changes) and when a message box has been closed; a stall of the
// machine drops its backlog instead of firing a burst of catch-up ticks. Nothing runs while a box
// is open (Game::MayGoOn); messages from the peer that waited for it are applied before the next
// tick.

#include <cstdint>
#include <climits>
#include <functional>

namespace lv {

struct Game;

class ClockDriver {
 public:
  using Now = std::function<std::int64_t()>;  // a monotonic time in milliseconds
  static constexpr int kMaxTicksDue = 3;      // more than this at one wake is a stall

  ClockDriver(Game& g, Now now);

  // One wake-up: runs the ticks that are due and, when its time has come, the interlude's end.
  // False when the game may not go on (a box is open, or it has ended).
  bool Wake();

  // How far time has gone from the last tick towards the next one, 0..1 (1 while the clock is
  // off, or before the first tick after a restart: nothing glides then).
  double Fraction() const { return FractionAt(now_()); }
  // The same at a moment `atMs` on the driver's clock (the time a frame will be shown).
  double FractionAt(std::int64_t atMs) const;

  // When the next wake has something to do (a main tick or the interlude's end), on the driver's
  // clock; kNothingDue when only a change of the model (a clock switched on) can give it work.
  static constexpr std::int64_t kNothingDue = INT64_MAX;
  std::int64_t NextDueAt() const;

  // What a tick and the end of an interlude run; tests replace them.
  std::function<void(Game&)> tick;
  std::function<void(Game&)> interludeEnd;

 private:
  void RunMainTicks();
  void NoteInterludeTimer();
  void RunInterludeTimer();

  Game& g_;
  Now now_;

  bool mainRunning_ = false;
  std::uint32_t mainGeneration_ = 0;
  std::int64_t mainBase_ = 0;  // ms
  std::int64_t ticksRun_ = 0;  // since mainBase_
  std::uint32_t serialAtRestart_ = 0;

  bool msgRunning_ = false;
  std::uint32_t msgGeneration_ = 0;
  std::int64_t msgBase_ = 0;
};

}  // namespace lv
