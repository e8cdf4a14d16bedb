#include "ui/pad_input.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <algorithm>

#include "game/game.h"

namespace lv {

PadPace KeyboardPace() {
  PadPace pace;  // the delay stays PadPace's: desktops start repeating after about half a second
  const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate > 0) pace.intervalMs = std::max(1, 1000 / rate);
  return pace;
}

PadInput::PadInput(Game& g, PadSource& source, PadPace pace, std::function<void(bool)> answerBox,
                   QObject* parent)
    : QObject(parent), g_(g), source_(source), router_(pace), answerBox_(std::move(answerBox)) {
  router_.SetRumble(&source_);
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, &PadInput::Poll);
  clock_.start();
}

void PadInput::Poll() {
  // While a box waits for the player nothing of the pads reaches the game; their buttons answer it.
  auto boxOpen = [this] { return g_.boxesOpen > 0; };
  for (const PadEvent& e : source_.Poll()) {
    if (e.kind == PadEvent::Kind::Added) ++padsPresent_;
    if (e.kind == PadEvent::Kind::Removed) padsPresent_ = std::max(0, padsPresent_ - 1);
    const PadAnswer answer = router_.Apply(g_, e, clock_.elapsed(), boxOpen());
    if (answer != PadAnswer::None && answerBox_) answerBox_(answer == PadAnswer::Yes);
  }
  router_.Advance(g_, clock_.elapsed(), boxOpen());
  const int interval = padsPresent_ > 0 ? kPollMs : kNoPadPollMs;
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

}  // namespace lv
