#pragma once
// Windows of the game that the desktop's task bar and pager leave out (on X11 desktops that follow
// the EWMH conventions; elsewhere nothing happens).

class QWidget;

namespace lv {

// Call before every showing of `window` (a window manager forgets the request when it is hidden).
void KeepOutOfTaskBar(QWidget* window);

}  // namespace lv
