#pragma once
// Reads the gamepads on the UI thread every few milliseconds, between the game's other events,
// and hands them to the game's pad routing. The south button answers an open message box as
// Enter does.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdint>

#include "game/pads.h"

namespace lv {

struct Game;

class PadInput : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 8;
  // With no pad plugged in, only a pad being plugged in can come: looked for less often.
  static constexpr int kNoPadPollMs = 100;

  PadInput(Game& g, PadSource& source, PadPace pace, QObject* parent = nullptr);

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
};

// The pace of a held key on this desktop: Qt's repeat rate, the common desktop delay.
PadPace KeyboardPace();

}  // namespace lv
