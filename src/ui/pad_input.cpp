#include "ui/pad_input.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleHints>
#include <algorithm>

#include "game/game.h"

namespace lv {
namespace {

// Enter on a message box clicks its default button; a box without one is accepted.
void AnswerBox(QWidget* modal) {
  if (auto* box = qobject_cast<QMessageBox*>(modal)) {
    QAbstractButton* button = box->defaultButton();
    if (button == nullptr && box->buttons().size() == 1) button = box->buttons().front();
    if (button != nullptr) {
      button->click();
      return;
    }
  }
  if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->accept();
}

}  // namespace

PadPace KeyboardPace() {
  PadPace pace;  // the delay stays PadPace's: desktops start repeating after about half a second
  const int rate = QGuiApplication::styleHints()->keyboardAutoRepeatRate();
  if (rate > 0) pace.intervalMs = std::max(1, 1000 / rate);
  return pace;
}

PadInput::PadInput(Game& g, PadSource& source, PadPace pace, QObject* parent)
    : QObject(parent), g_(g), source_(source), router_(pace) {
  router_.SetRumble(&source_);
  timer_.setInterval(kPollMs);
  // Queued, not straight from the timer: Qt does not wake a timer inside its own handler, and the
  // pause box that Start opens inside Poll must still hear the south button.
  connect(&timer_, &QTimer::timeout, this, &PadInput::Poll, Qt::QueuedConnection);
  clock_.start();
}

void PadInput::Poll() {
  // A message box of a tick or a level start spins the event loop below us: nothing may reach the
  // game inside it, but the box itself may be answered.
  auto boxOpen = [this] { return QApplication::activeModalWidget() != nullptr || g_.clockHold > 0; };
  for (const PadEvent& e : source_.Poll()) {
    if (e.kind == PadEvent::Kind::Added) ++padsPresent_;
    if (e.kind == PadEvent::Kind::Removed) padsPresent_ = std::max(0, padsPresent_ - 1);
    if (router_.Apply(g_, e, clock_.elapsed(), boxOpen())) {
      if (QWidget* modal = QApplication::activeModalWidget()) AnswerBox(modal);
    }
  }
  router_.Advance(g_, clock_.elapsed(), boxOpen());
  const int interval = padsPresent_ > 0 ? kPollMs : kNoPadPollMs;
  if (timer_.interval() != interval) timer_.setInterval(interval);
}

}  // namespace lv
