#include "ui/window_mode.h"

#include <QWidget>
#include <algorithm>

#include "title/settings.h"
#include "platform/task_bar.h"

namespace lv {

bool FullScreen(const Settings* s) { return s == nullptr || s->fullScreen; }

QRect WindowArea(const QRect& screen, const Settings* s) {
  if (FullScreen(s)) return screen;
  QRect area(0, 0, std::min(s->windowWidth, screen.width()), std::min(s->windowHeight, screen.height()));
  area.moveCenter(screen.center());
  return area;
}

void ShowInArea(QWidget& window, const QRect& area, bool fullScreen) {
  if (fullScreen) {
    // Without a window manager showFullScreen alone leaves a small window: place it first.
    window.setGeometry(area);
    KeepOutOfTaskBar(&window);
    window.showFullScreen();
    return;
  }
  // A window of its own size: framed, so that the desktop can move it, and in the task bar.
  if (window.windowFlags() & Qt::FramelessWindowHint) window.setWindowFlag(Qt::FramelessWindowHint, false);
  window.setGeometry(area);
  window.setFixedSize(area.size());
  window.showNormal();
}

}  // namespace lv
