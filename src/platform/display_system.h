#pragma once
// Which display system Qt draws on, for the few calls that only an X server answers (the task-bar
// hint, the layout's Latin group). Asked at run time: one build runs on X11, on Wayland and, in the
// tests, on Qt's offscreen platform.

namespace lv {

// True on Qt's "xcb" platform alone; false on Wayland (even with Xwayland running beside it).
bool OnX11();

// Whether a display can be opened, asked before Qt is: Qt ends the program with an abort when it
// finds none. True where QT_QPA_PLATFORM names a platform other than X11 and Wayland (the tests'
// offscreen one), where WAYLAND_DISPLAY's compositor takes a connection, or where DISPLAY's X server
// does.
bool DisplayReachable();

}  // namespace lv
