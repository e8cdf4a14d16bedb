#include "platform/display_system.h"

#include <QGuiApplication>

namespace lv {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

}  // namespace lv
