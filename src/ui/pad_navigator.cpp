/*
 * Turns each pad move into what the keyboard would do in the window on top. An open popup takes
 * every move as a key. Otherwise a modal box, or else the active window, is chosen. A main window
 * with a menu bar only opens its menu. Any other window acts on its focus widget, through
 * synthesized keys or by clicking, rejecting or closing directly.
 */
#include "ui/pad_navigator.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace lv {
namespace {

// Sends a press and then its release straight to the widget, so widgets that act on either see a
// whole keystroke.
void Press(QWidget* widget, int key) {
  if (widget == nullptr) return;
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &down);
  QApplication::sendEvent(widget, &up);
}

// Any move that is not Up, Down or Left comes out as Right.
int ArrowOf(PadMove move) {
  switch (move) {
    case PadMove::Up:
      return Qt::Key_Up;
    case PadMove::Down:
      return Qt::Key_Down;
    case PadMove::Left:
      return Qt::Key_Left;
    default:
      return Qt::Key_Right;
  }
}

// Stops below the window, so the property set on a window itself is never read.
bool WantsArrows(const QWidget* widget) {
  for (; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
    if (widget->property(kPadArrowsProperty).toBool()) return true;
  }
  return false;
}

// The title window's menu opens on its first item, as Alt and a letter open it.
void OpenMenu(QMenuBar* bar) {
  const QList<QAction*> menus = bar->actions();
  if (menus.isEmpty()) return;
  bar->setActiveAction(menus.front());
  // Down highlights the first item, as the keyboard would; choosing it as the active action would
  // open its submenu at once.
  if (QMenu* menu = menus.front()->menu(); menu != nullptr && menu->activeAction() == nullptr) {
    Press(menu, Qt::Key_Down);
  }
}

}  // namespace

void MoveThroughWindows(PadMove move) {
  // An open popup takes every move ahead of any window: Choose as Return, Back and Start as
  // Escape, the rest as arrows.
  if (QWidget* popup = QApplication::activePopupWidget()) {
    switch (move) {
      case PadMove::Choose:
        Press(popup, Qt::Key_Return);
        break;
      case PadMove::Back:
      case PadMove::Start:
        Press(popup, Qt::Key_Escape);
        break;
      default:
        Press(popup, ArrowOf(move));
        break;
    }
    return;
  }
  // A modal box comes before the active window.
  QWidget* window = QApplication::activeModalWidget();
  if (window == nullptr) window = QApplication::activeWindow();
  if (window == nullptr) return;
  if (auto* title = qobject_cast<QMainWindow*>(window); title != nullptr && title->menuBar() != nullptr) {
    // The title window has nothing to move through but its menu.
    if (move == PadMove::Choose || move == PadMove::Start || move == PadMove::Down)
      OpenMenu(title->menuBar());
    return;
  }
  // With no focus widget the keys go to the window itself.
  QWidget* focus = window->focusWidget();
  if (focus == nullptr) focus = window;
  switch (move) {
    case PadMove::Choose:
      if (auto* button = qobject_cast<QAbstractButton*>(focus)) {
        button->click();
      } else {
        Press(focus, Qt::Key_Return);
      }
      break;
    case PadMove::Back:
      // A dialog is rejected, as Escape would do; any other window is closed.
      if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
      } else {
        window->close();
      }
      break;
    // Outside the title window Start does nothing.
    case PadMove::Start:
      break;
    case PadMove::Up:
    case PadMove::Down:
      if (WantsArrows(focus)) {
        Press(focus, ArrowOf(move));
      } else {
        // Without the property, up and down move the focus backwards and forwards through the
        // controls.
        Press(focus, move == PadMove::Up ? Qt::Key_Backtab : Qt::Key_Tab);
      }
      break;
    case PadMove::Left:
    case PadMove::Right:
      if (qobject_cast<QAbstractSpinBox*>(focus) != nullptr) {
        Press(focus, move == PadMove::Left ? Qt::Key_Down : Qt::Key_Up);  // the value, not the cursor
      } else {
        Press(focus, ArrowOf(move));
      }
      break;
  }
}

}  // namespace lv
