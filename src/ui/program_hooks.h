#pragma once
// What the program gives its windows from outside: the display, the music, where the content lies
// and the subtitle of the moment. The front end passes the same to the game window.

#include <QRect>
#include <QString>
#include <functional>

namespace lv {

struct ProgramHooks {
  std::function<QRect()> screen;      // the display, logical pixels
  std::function<void()> startMusic;   // may be null
  QString programFolder;              // art/, sound/ and arcade.dat lie here
  std::function<QString()> subtitle;  // may be null; the line the battlefield shows now
};

}  // namespace lv
