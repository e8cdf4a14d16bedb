#pragma once
// WndMain: the full-screen game window. It loads the game on its first showing, drives the game
// clock, paints the battlefield smoothly between ticks and turns keys and the mouse into game input.

#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "ui/game_clock.h"
#include "ui/sprite_art.h"

namespace lv {

struct Game;
class PadInput;
class PadSource;
class WndNextLevel;

class WndMain : public QWidget {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<QRect()> screen;        // the display, logical pixels
    std::function<void()> startMusic;     // may be null
    QString programFolder;                // art/ lies here
    PadSource* pads = nullptr;            // may be null: no gamepads
    std::function<QString()> statusText;  // may be null; a small line at the bottom left
  };
  // A new frame when this much has passed since the last one: with the clock waking every 4 ms
  // frames come at most 16 ms apart while the clock runs.
  static constexpr int kFrameMs = 12;
  static constexpr int kIdleFrameMs = 50;  // the same while the clock is off

  WndMain(Game& g, Hooks hooks);
  ~WndMain() override;

  // Brings the game window forward. The first call loads it: screen size, music, the interlude
  // window, the game start. When the game start ends the program, the window never shows.
  void ShowGame();
  bool Loaded() const { return loaded_; }

  GameClock& Clock() { return clock_; }
  WndNextLevel* NextLevel() const { return nextLevel_; }
  const SpriteArt& Art() const { return art_; }
  std::int64_t FramesPainted() const { return framesPainted_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void AfterWake();

  Game& g_;
  Hooks hooks_;
  bool loaded_ = false;
  GameClock clock_;
  SpriteArt art_;
  WndNextLevel* nextLevel_ = nullptr;
  PadInput* pads_ = nullptr;
  QElapsedTimer sinceFrame_;
  std::int64_t framesPainted_ = 0;
};

}  // namespace lv
