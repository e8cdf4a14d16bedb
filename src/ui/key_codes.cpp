#include "ui/key_codes.h"

#include <QList>
#include <Qt>

#include "game/controls.h"
#include "platform/keyboard_layout.h"

namespace lv {

int GameKeyCode(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:  // the keypad's Enter
      return kKeyEnter;
    case Qt::Key_Escape:
      return kKeyEsc;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return kKeyUp;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return kKeyDown;
    default:
      break;
  }
  // Qt's codes of letters and digits are their upper-case ASCII codes already.
  if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)) {
    return qtKey;
  }
  return 0;
}

int GameKeyCode(const QKeyEvent& event) {
  if (const int code = GameKeyCode(event.key()); code != 0) return code;
  return ForeignLetterKey(event);
}

char ForeignLetterKey(const QKeyEvent& event) {
  if (event.nativeScanCode() == 0 || (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)) return 0;
  // Only keys that typed a letter beyond ASCII: every other key (arrows, modifiers, Latin letters)
  // is known by its own code, without asking the desktop for its layout.
  const QString text = event.text();
  if (text.size() != 1 || text.at(0).unicode() < 0x80 || !text.at(0).isLetter()) return 0;
  return LatinLetterOfKey(event.nativeScanCode());
}

std::vector<int> GameKeyChars(const QString& text) {
  std::vector<int> chars;
  for (const uint c : text.toUcs4()) {
    chars.push_back(static_cast<int>(c));
  }
  return chars;
}

}  // namespace lv
