#pragma once
// The benches that need Qt share one application on the offscreen platform: pixmaps need a GUI
// application, windows a widget one, and sockets an event loop.

#include <QApplication>
#include <QCoreApplication>

namespace lv::bench {

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "lonevector-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: once a window has shown, destroying the application among the program's
    // static objects at exit crashes.
    new QApplication(argc, argv);
  }
}

}  // namespace lv::bench
