#pragma once
// Which display system Qt draws on, for the few calls that only an X server answers (the task-bar
// hint, the layout's Latin group). Asked at run time: one build runs on X11, on Wayland and, in the
// tests, on Qt's offscreen platform.

namespace lv {

// True on Qt's "xcb" platform alone; false on Wayland (even with Xwayland running beside it).
bool OnX11();

}  // namespace lv
