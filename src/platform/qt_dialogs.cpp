#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

namespace lv {

void QtDialogs::Message(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lone Vector"), QString::fromStdString(text),
                  QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

bool QtDialogs::Ask(const std::string& text) {
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lone Vector"), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Yes;
}

}  // namespace lv
