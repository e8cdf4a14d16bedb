#include "platform/keyboard_layout.h"

#include <QGuiApplication>
#include <cstring>

#include "platform/display_system.h"

#ifdef LV_HAVE_X11
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#endif

namespace lv {
namespace {

#ifdef LV_HAVE_X11
// The first Latin letter on the key's first level in any group of the current layout. The map is
// asked for afresh each time: Qt reads the X events, so Xlib never hears that the layout changed.
char LatinGroupLetter(std::uint32_t keyCode) {
  // Built with Xlib, yet on Wayland or offscreen: no X server to ask, and the key's place answers.
  if (qGuiApp == nullptr || !OnX11()) return 0;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  Display* display = x11 != nullptr ? x11->display() : nullptr;
  if (display == nullptr || keyCode < 8 || keyCode > 255) return 0;
  XkbDescPtr map = XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  if (map == nullptr) return 0;
  char letter = 0;
  const auto code = static_cast<KeyCode>(keyCode);
  if (code >= map->min_key_code && code <= map->max_key_code) {
    for (int group = 0; group < XkbKeyNumGroups(map, code) && letter == 0; ++group) {
      if (XkbKeyGroupWidth(map, code, group) < 1) continue;
      const KeySym sym = XkbKeySymEntry(map, code, 0, group);
      if (sym >= XK_a && sym <= XK_z) letter = static_cast<char>('A' + (sym - XK_a));
      if (sym >= XK_A && sym <= XK_Z) letter = static_cast<char>('A' + (sym - XK_A));
    }
  }
  XkbFreeKeyboard(map, 0, True);
  return letter;
}
#else
char LatinGroupLetter(std::uint32_t) { return 0; }
#endif

}  // namespace

char QwertyLetterOfKey(std::uint32_t nativeKeyCode) {
  // The evdev codes of the three letter rows, each + 8.
  struct Row {
    std::uint32_t first;
    const char* letters;
  };
  constexpr Row kRows[] = {{24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
  for (const Row& row : kRows) {
    const std::uint32_t count = static_cast<std::uint32_t>(std::strlen(row.letters));
    if (nativeKeyCode >= row.first && nativeKeyCode < row.first + count) {
      return row.letters[nativeKeyCode - row.first];
    }
  }
  return 0;
}

char LatinLetterOfKey(std::uint32_t nativeKeyCode) {
  const char letter = LatinGroupLetter(nativeKeyCode);
  return letter != 0 ? letter : QwertyLetterOfKey(nativeKeyCode);
}

}  // namespace lv
