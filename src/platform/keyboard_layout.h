#pragma once
// The Latin letter of a key whatever the keyboard layout. Letter keys of a non-Latin layout (a
// Cyrillic one, say) report their own letters; the game's P and the menus' access keys still mean
// the key that carries the Latin letter.

#include <cstdint>

namespace lv {

// The upper-case Latin letter ('A'..'Z') of the key with this native key code (the X and Wayland
// key code: the evdev code + 8), 0 when it has none. The layout's own Latin group answers first,
// where the desktop has one (X11); otherwise the key's place on a QWERTY board.
char LatinLetterOfKey(std::uint32_t nativeKeyCode);

// The key's place alone.
char QwertyLetterOfKey(std::uint32_t nativeKeyCode);

}  // namespace lv
