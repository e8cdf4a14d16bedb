#pragma once
// Qt keys as the game knows them (the key codes of the game's KeyDown).

#include <QString>
#include <vector>

namespace lv {

// The game's key code of a Qt key: Enter (either) 13, Esc 27, arrows 37..40, letters and digits as
// their upper-case ASCII code, blank 32; 0 for any other key.
int GameKeyCode(int qtKey);

// The character codes of a key press, one per character typed (Enter gives 13, Esc 27).
std::vector<int> GameKeyChars(const QString& text);

}  // namespace lv
