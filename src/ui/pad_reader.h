#pragma once
// The one reader of the gamepads for the whole program: it reads them on the UI thread every few
// milliseconds, between the other events, and sends each event to one side. While the game window
// has the pads, the battle takes it through the game's pad routing, and a message box the game
// has open is answered through `answerBox` (true: OK or Yes; false: No), the front end's own way
// of closing it. Otherwise the pads move through the windows' menus and boxes as the keyboard
// would (ui/pad_navigator.h).

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "game/pads.h"
#include "title/pad_moves.h"

namespace lv {

struct Game;

class PadReader : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 8;
  // With no pad plugged in, only a pad being plugged in can come: looked for less often.
  static constexpr int kNoPadPollMs = 100;

  // `gameHasPads` says, at each event, whether the battle takes it rather than the windows.
  PadReader(Game& g, PadSource& source, std::function<bool()> gameHasPads,
            std::function<void(bool)> answerBox, QObject* parent = nullptr);

  void Start() { timer_.start(); }
  int PollMs() const { return timer_.interval(); }
  int PadsPresent() const { return padsPresent_; }

 private:
  // One round: every pad event since the last, then the held buttons and sticks.
  void Read();
  void Route(const PadEvent& e);

  Game& g_;
  PadSource& source_;
  std::function<bool()> gameHasPads_;
  std::function<void(bool)> answerBox_;
  PadRouter battle_;
  PadMoves windows_;
  QTimer timer_;
  QElapsedTimer clock_;
  int padsPresent_ = 0;
};

}  // namespace lv
