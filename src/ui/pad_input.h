#pragma once
// Reads the gamepads on the UI thread every few milliseconds, between the game's other events,
// and hands them to the game's pad routing. While a message box is open the pads answer it through
// `answerBox` (true: OK or Yes; false: No), the front end's own way of closing it.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>

#include "game/pads.h"

namespace lv {

struct Game;

class PadInput : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 8;
  // With no pad plugged in, only a pad being plugged in can come: looked for less often.
  static constexpr int kNoPadPollMs = 100;

  PadInput(Game& g, PadSource& source, PadPace pace, std::function<void(bool)> answerBox,
           QObject* parent = nullptr);

  void Start() { timer_.start(); }
  // One round: every pad event since the last, then the held buttons and sticks.
  void Poll();

 private:
  Game& g_;
  PadSource& source_;
  PadRouter router_;
  QTimer timer_;
  QElapsedTimer clock_;
  int padsPresent_ = 0;
  std::function<void(bool)> answerBox_;
};

// The pace of a held key on this desktop: Qt's repeat rate, the common desktop delay.
PadPace KeyboardPace();

}  // namespace lv
