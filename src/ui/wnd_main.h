#pragma once
// WndMain: the full-screen game window. It loads the game on its first showing, drives the game
// clock, paints the battlefield smoothly between ticks and turns keys and the mouse into game input.
//
// Frames come on the display's beat (GameClock). Each composes the battlefield for the moment it
// will be shown and repaints only where it differs from the frame on screen; a still picture
// (paused, an interlude, a host waiting) costs no painting at all.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "picture/game_painter.h"
#include "picture/sprite_art.h"
#include "picture/status_painter.h"
#include "ui/game_clock.h"
#include "ui/program_hooks.h"

class QScreen;

namespace lv {

struct Game;
class WndNextLevel;
class LiveSettings;

class WndMain : public QWidget {
  Q_OBJECT

 public:
  struct Hooks : ProgramHooks {                  // the subtitle shows when subtitles are on
    std::function<QString()> statusText;         // may be null; a small line at the bottom left
    const LiveSettings* liveSettings = nullptr;  // may be null: the defaults
    bool fullScreen = true;                      // else a framed window over `screen`
  };
  // Set to 1, the window writes a line per painted frame to stderr: when it was meant to be
  // shown, the interval since the last one and the share of the window drawn.
  static constexpr char kFrameLogVariable[] = "LONEVECTOR_FRAME_LOG";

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
  // Composes the frame for `presentMs` on the clock and asks Qt to repaint what changed.
  void Frame(std::int64_t presentMs);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Load();
  void FollowScreen();
  void RepaintWholeNextFrame();  // the next frame repaints the whole window
  FramePicture Compose(std::int64_t presentMs);

  Game& g_;
  Hooks hooks_;
  bool loaded_ = false;
  GameClock clock_;
  SpriteArt art_;
  WndNextLevel* nextLevel_ = nullptr;
  std::int64_t framesPainted_ = 0;

  // The frame on screen and the one Qt will paint next (valid while `pending_`).
  FramePicture shown_;
  FramePicture next_;
  bool pending_ = false;
  bool wholeWindow_ = true;
  StatusPictures status_;
  std::int64_t nextPresentMs_ = 0;
  std::int64_t lastPresentMs_ = -1;
  bool logFrames_ = false;
  // Beats in a row that found nothing to draw; past kStillBeats with the clock off, one beat in
  // kStillBeatsPerLook composes a frame (composing walks every sprite slot, some 35,000). With the
  // clock off only input, which starts the beats again at once, and the peer move anything.
  static constexpr int kStillBeats = 30;
  static constexpr int kStillBeatsPerLook = 30;
  int stillBeats_ = 0;
  QScreen* followedScreen_ = nullptr;
  bool followingWindow_ = false;
};

}  // namespace lv
