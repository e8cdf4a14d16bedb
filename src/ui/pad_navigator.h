#pragma once
// The pads in the windows' menus and boxes: each move does what the keyboard would. The d-pad or
// the left stick moves, A chooses, B goes back, Start opens the title window's menu.

#include "title/pad_moves.h"

namespace lv {

// A widget (or a group of widgets under one parent) with this property set true takes the d-pad's
// four directions as arrow keys; elsewhere up and down move to the next and the previous control.
inline constexpr char kPadArrowsProperty[] = "lvPadArrows";

// Does what the keyboard would for `move` in the window that has the focus (or the open menu).
void MoveThroughWindows(PadMove move);

}  // namespace lv
