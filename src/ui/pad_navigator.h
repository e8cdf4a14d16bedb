#pragma once
// The one reader of the gamepads for the whole program. While the game window has the pads (it
// shows and no box of the windows is over it; the game's own message boxes are answered through
// the game) every event goes on to the game, which reads them through this PadSource. Otherwise
// the pads move through the menus and boxes as the keyboard would: the d-pad or the left stick
// moves, A chooses, B goes back, Start opens the title window's menu.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

#include "title/pad_moves.h"
#include "game/pads.h"

class QWidget;

namespace lv {

// A widget (or a group of widgets under one parent) with this property set true takes the d-pad's
// four directions as arrow keys; elsewhere up and down move to the next and the previous control.
inline constexpr char kPadArrowsProperty[] = "lvPadArrows";

class PadHub : public QObject, public PadSource {
  Q_OBJECT

 public:
  static constexpr int kPollMs = 16;
  static constexpr int kNoPadPollMs = 100;
  static constexpr std::size_t kMostWaitingReleases = 64;

  PadHub(PadSource& source, std::function<bool()> gameHasPads, QObject* parent = nullptr);

  void Start() { timer_.start(); }
  // The game's events since its last call (the game window's own poller asks).
  std::vector<PadEvent> Poll() override;
  void Rumble(int pad, int ms) override { source_.Rumble(pad, ms); }
  // One round of the menus' own reading.
  void Read();

 private:
  void Route(const PadEvent& e);
  PadSource& source_;
  std::function<bool()> gameHasPads_;
  std::vector<PadEvent> forGame_;
  PadMoves moves_;
  QTimer timer_;
  QElapsedTimer clock_;
  int padsPresent_ = 0;
};

// Does what the keyboard would for `move` in the window that has the focus (or the open menu).
void MoveThroughWindows(PadMove move);

}  // namespace lv
