#pragma once
// What a pad says to the windows' menus and boxes: the d-pad or the left stick moves (held, it
// moves again as a held key does), A chooses, B goes back, Start opens the menu. Plain C++: the
// windows turn each move into the key a keyboard player would press (ui/pad_navigator.h).

#include <cstdint>
#include <map>
#include <vector>

#include "game/pads.h"

namespace lv {

enum class PadMove { Up, Down, Left, Right, Choose, Back, Start };

class PadMoves {
 public:
  static constexpr int kStickAsDirection = 16384;  // half tilt
  static constexpr int kRepeatDelayMs = 400;
  static constexpr int kRepeatIntervalMs = 120;

  // The moves of one event from the pad with that id.
  std::vector<PadMove> Apply(const PadEvent& e, std::int64_t nowMs);
  // The repeats of held directions that are due.
  std::vector<PadMove> Advance(std::int64_t nowMs);
  // Everything let go (the pads went to the game).
  void Release() { held_.clear(); }

 private:
  struct Held {
    bool up = false, down = false, left = false, right = false;  // d-pad
    int stickX = 0, stickY = 0;
    int direction = -1;  // the PadMove held, or -1
    std::int64_t nextMs = 0;
  };
  void Hold(Held& h, std::int64_t nowMs, std::vector<PadMove>& out);
  std::map<int, Held> held_;
};

}  // namespace lv
