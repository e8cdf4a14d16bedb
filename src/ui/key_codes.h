#pragma once
// Qt keys as the game knows them (the key codes of the game's KeyDown).

#include <QKeyEvent>
#include <QString>
#include <vector>

namespace lv {

// The game's key code of a Qt key: Enter (either) 13, Esc 27, arrows 37..40, letters and digits as
// their upper-case ASCII code, blank 32; 0 for any other key.
int GameKeyCode(int qtKey);

// The game's key code of a key event. A letter key of a non-Latin layout counts as its Latin
// letter (the layout's Latin group, or the key's place), so P pauses whatever the layout; the
// characters it types stay its own.
int GameKeyCode(const QKeyEvent& event);

// The Latin letter ('A'..'Z') of a key that typed a letter of another script; 0 for any other key.
char ForeignLetterKey(const QKeyEvent& event);

// The character codes of a key press, one per character typed (Enter gives 13, Esc 27).
std::vector<int> GameKeyChars(const QString& text);

}  // namespace lv
