#include "ui/pad_reader.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>
#include <cstdint>

#include "game/game.h"
#include "ui/pad_navigator.h"

namespace lv {
namespace {

// The pace of a held key on this desktop: Qt's repeat rate, the common desktop delay.
PadPace KeyboardPace() {
  PadPace pace;  // the delay stays PadPace's: desktops start repeating after about half a second
  const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate > 0) pace.intervalMs = std::max(1, 1000 / rate);
  return pace;
}

}  // namespace

PadReader::PadReader(Game& g, PadSource& source, std::function<bool()> gameHasPads,
                     std::function<void(bool)> answerBox, QObject* parent)
    : QObject(parent),
      g_(g),
      source_(source),
      gameHasPads_(std::move(gameHasPads)),
      answerBox_(std::move(answerBox)),
      battle_(KeyboardPace()) {
  battle_.SetRumble(&source_);
  timer_.setInterval(kNoPadPollMs);
  connect(&timer_, &QTimer::timeout, this, &PadReader::Read);
  clock_.start();
}

void PadReader::Read() {
  for (const PadEvent& e : source_.Poll()) Route(e);
  const std::int64_t nowMs = clock_.elapsed();
  // The battle's holds go on under the windows' boxes too, until their buttons are let go. Before
  // the game window first shows, the battle has taken no press and holds nothing.
  battle_.Advance(g_, nowMs, g_.boxesOpen > 0);
  if (!gameHasPads_()) {
    for (const PadMove move : windows_.Advance(nowMs)) MoveThroughWindows(move);
  }
  const int interval = padsPresent_ > 0 ? kPollMs : kNoPadPollMs;
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

void PadReader::Route(const PadEvent& e) {
  const std::int64_t nowMs = clock_.elapsed();
  // Asked at every event: a choice in the windows may have just shown the game window, or a
  // press in the battle opened a box.
  const bool boxOpen = g_.boxesOpen > 0;
  if (e.kind == PadEvent::Kind::Added || e.kind == PadEvent::Kind::Removed) {
    padsPresent_ = std::max(0, padsPresent_ + (e.kind == PadEvent::Kind::Added ? 1 : -1));
    // Both sides know every pad, whichever has them when it comes or goes.
    windows_.Apply(e, nowMs);
    battle_.Apply(g_, e, nowMs, boxOpen);
    return;
  }
  if (gameHasPads_()) {
    windows_.Release();
    const PadAnswer answer = battle_.Apply(g_, e, nowMs, boxOpen);
    if (answer != PadAnswer::None && answerBox_) answerBox_(answer == PadAnswer::Yes);
    return;
  }
  // A button let go while the windows have the pads may have been pressed in the battle. The
  // battle never sees the windows' presses, so a release it did not hold changes nothing there.
  if (e.kind == PadEvent::Kind::ButtonUp) battle_.Apply(g_, e, nowMs, boxOpen);
  for (const PadMove move : windows_.Apply(e, nowMs)) MoveThroughWindows(move);
}

}  // namespace lv
