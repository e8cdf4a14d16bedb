#include "platform/qt_program.h"

#include <QApplication>
#include <QWidget>

#include "platform/stderr_line.h"

namespace lv {

void QtProgramControl::EndProgram() {
  ended_ = true;
  // Nothing must stay on screen while the call stack unwinds back to main().
  for (QWidget* window : QApplication::topLevelWidgets()) {
    window->hide();
  }
  // Quits the main loop and every nested one (an open message box); a loop started after this
  // returns at once.
  QCoreApplication::exit(exitStatus_);
}

void NameTheProgramInQtMessages() {
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& message) {
    // A fatal message still ends the program: Qt aborts once the handler returns.
    SayOnStderr(message.toLocal8Bit().toStdString());
  });
}

void QtProgramControl::Failed(const std::string& problem) {
  exitStatus_ = 1;
  SayOnStderr(problem);
}

void QtProgramControl::Noted(const std::string& line) { SayOnStderr(line); }

}  // namespace lv
