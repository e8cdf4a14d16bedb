#include "ui/menu_access_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "ui/key_codes.h"

namespace lv {
namespace {

bool OpenMenuOf(QMenuBar* bar, char letter) {
  if (bar == nullptr || !bar->isVisible()) return false;
  const QKeySequence wanted(Qt::ALT | Qt::Key(Qt::Key_A + (letter - 'A')));
  for (QAction* action : bar->actions()) {
    if (action->isVisible() && action->isEnabled() && QKeySequence::mnemonic(action->text()) == wanted) {
      bar->setActiveAction(action);
      return true;
    }
  }
  return false;
}

}  // namespace

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const auto& key = *static_cast<QKeyEvent*>(event);
  // Only a menu, or a window's Alt, takes the key here; the layout is asked about nothing else, as
  // an application's filter sees every key once for each widget it passes through.
  const bool inMenu = qobject_cast<QMenu*>(widget) != nullptr || qobject_cast<QMenuBar*>(widget) != nullptr;
  if (!inMenu && !key.modifiers().testFlag(Qt::AltModifier)) return false;
  const char letter = ForeignLetterKey(key);
  if (letter == 0) return false;
  if (inMenu) {
    // An open menu, or the bar after a lone Alt, matches the character typed: hand it the Latin one.
    QKeyEvent latin(QEvent::KeyPress, Qt::Key_A + (letter - 'A'), key.modifiers(), key.nativeScanCode(),
                    key.nativeVirtualKey(), key.nativeModifiers(), QString(QChar(letter).toLower()),
                    key.isAutoRepeat(), key.count());
    QCoreApplication::sendEvent(widget, &latin);
    return true;
  }
  return OpenMenuOf(widget->window()->findChild<QMenuBar*>(), letter);  // Alt and a letter
}

}  // namespace lv
