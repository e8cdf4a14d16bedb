#include "platform/shell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

namespace lv {

void OpenWebAddress(const std::string& address) {
  QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace lv
