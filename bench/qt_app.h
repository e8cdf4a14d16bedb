#pragma once
// The benches that need Qt share one GUI application on the offscreen platform: pixmaps need a
// GUI application, and sockets an event loop.

#include <QCoreApplication>
#include <QGuiApplication>

namespace lv::bench {

inline void EnsureGuiApplication() {
  static int argc = 1;
  static char name[] = "lonevector-bench";
  static char* argv[] = {name, nullptr};
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
  }
}

}  // namespace lv::bench
