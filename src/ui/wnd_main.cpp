/*
 * Owns the game's frameless window and drives its painting from the frame clock. Each clock beat
 * calls Frame. Frame composes a FramePicture from the game and the cached status pictures, works
 * out which region changed against the last frame, and asks Qt to repaint only that region.
 * paintEvent then swaps the pending frame in and paints the region. Loading happens on the first
 * ShowGame. The window follows the refresh rate of the screen it is on. Input events go straight
 * to the game's Deliver functions.
 */
#include "ui/wnd_main.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/controls.h"
#include "game/game.h"
#include "game/start.h"
#include "picture/game_painter.h"
#include "picture/status_painter.h"
#include "picture/twips.h"
#include "platform/live_settings.h"
#include "ui/key_codes.h"
#include "ui/window_mode.h"
#include "ui/wnd_next_level.h"

namespace lv {
namespace {

QCursor InvisibleCursor() {
  // A fully transparent pixmap used as the cursor hides the pointer over the battlefield while
  // mouse events keep arriving.
  QPixmap pixels(32, 32);
  pixels.fill(Qt::transparent);
  return QCursor(pixels, 0, 0);
}

}  // namespace

WndMain::WndMain(Game& g, Hooks hooks)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), g_(g), hooks_(std::move(hooks)), clock_(g) {
  setObjectName(QStringLiteral("WndMain"));
  setWindowTitle(QStringLiteral("Lone Vector"));
  setAttribute(Qt::WA_OpaquePaintEvent);  // a frame paints every pixel of what it repaints
  setCursor(InvisibleCursor());
  // Mouse moves arrive without a button held, since the plane follows the pointer's x.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  logFrames_ = qEnvironmentVariable(kFrameLogVariable) == QStringLiteral("1");
  clock_.frame = [this](std::int64_t presentMs) { Frame(presentMs); };
}

WndMain::~WndMain() {
  // The interlude window is a child and dies with this one; the game's pointer to it is cleared
  // only if it still points there.
  if (nextLevel_ != nullptr && g_.services.interludeView == nextLevel_) {
    g_.services.interludeView = nullptr;
  }
}

void WndMain::ShowGame() {
  if (!loaded_) {
    Load();
    // A game that ended during loading is never shown.
    if (g_.ended) return;
  }
  ShowInArea(*this, hooks_.screen(), hooks_.fullScreen);
  raise();
  activateWindow();
  setFocus();
  FollowScreen();
  RepaintWholeNextFrame();
}

void WndMain::Load() {
  loaded_ = true;
  const QRect screen = hooks_.screen();
  // The game model measures in twips: a 1920-pixel-wide screen becomes 1920 × kTwipsPerPixel.
  DeliverFieldSize(g_, screen.width() * kTwipsPerPixel, screen.height() * kTwipsPerPixel);
  // The music starts with the window, whatever the game start does next.
  if (hooks_.startMusic) hooks_.startMusic();
  // Sprites are made for the density of the screen under the window area's centre, falling back to
  // the widget's own ratio when no screen is found there.
  const QScreen* display = QGuiApplication::screenAt(screen.center());
  art_ = LoadSpriteArt(hooks_.programFolder,
                       display != nullptr ? display->devicePixelRatio() : devicePixelRatioF(), screen.size());
  nextLevel_ = new WndNextLevel(g_, this);
  g_.services.interludeView = nextLevel_;
  InitGame(g_);
  // The clock starts only for a game that InitGame did not end.
  if (g_.ended) return;
  clock_.Start();
}

void WndMain::FollowScreen() {
  QWindow* window = windowHandle();
  if (window == nullptr) return;
  QScreen* screen = window->screen();
  // Already following this screen: connecting again would double every refresh-rate update.
  if (screen == followedScreen_) return;
  if (followedScreen_ != nullptr) disconnect(followedScreen_, nullptr, this, nullptr);
  followedScreen_ = screen;
  if (screen == nullptr) return;
  clock_.SetRefreshRate(screen->refreshRate());
  connect(screen, &QScreen::refreshRateChanged, this, [this](qreal hz) { clock_.SetRefreshRate(hz); });
  // Forgets a screen that goes away, so the next call does not disconnect from a deleted object.
  connect(screen, &QObject::destroyed, this, [this] { followedScreen_ = nullptr; });
  // screenChanged is connected at most once for the window's lifetime; later calls only move the
  // screen connections.
  if (!followingWindow_) {
    followingWindow_ = true;
    connect(window, &QWindow::screenChanged, this, [this] {
      FollowScreen();
      RepaintWholeNextFrame();
    });
  }
}

void WndMain::RepaintWholeNextFrame() { wholeWindow_ = true; }

FramePicture WndMain::Compose(std::int64_t presentMs) {
  const QSize window = size();
  const qreal dpr = devicePixelRatioF();
  StatusLine line = ReadStatusLine(g_, hooks_.statusText ? hooks_.statusText() : QString());
  // A subtitle needs its hook, live settings and the subtitles setting all present; otherwise the
  // line keeps whatever ReadStatusLine put there.
  if (hooks_.subtitle && hooks_.liveSettings != nullptr && hooks_.liveSettings->Values().subtitles) {
    line.subtitle = hooks_.subtitle();
  }
  return ComposeFrame(g_, art_, clock_.FractionAt(presentMs), window, dpr,
                      status_.For(line, art_, window, dpr));
}

void WndMain::Frame(std::int64_t presentMs) {
  if (!loaded_ || !isVisible()) return;
  // With the clock off, a picture that has stood still for a while is looked at less often: only
  // the peer can move it then, and half a second does not matter to a waiting host.
  const bool still = !g_.tickClock.enabled && stillBeats_ >= kStillBeats;
  // Once still, the counter keeps rising, and a frame is composed only on every
  // kStillBeatsPerLook-th beat; a pending whole-window repaint always gets through.
  if (still && !wholeWindow_ && ++stillBeats_ % kStillBeatsPerLook != 0) return;
  FramePicture frame = Compose(presentMs);
  // Damage is measured against a frame still waiting to be painted when there is one, since that
  // is what the next paint will replace.
  const QRegion damage = wholeWindow_ ? QRegion(rect()) : FrameDamage(pending_ ? next_ : shown_, frame);
  if (damage.isEmpty()) {
    // Counting here only while not yet still avoids a second increment: the skip test already
    // counted this beat.
    if (!still) ++stillBeats_;
    return;
  }
  stillBeats_ = 0;
  next_ = std::move(frame);
  pending_ = true;
  wholeWindow_ = false;
  nextPresentMs_ = presentMs;
  update(damage);
}

bool WndMain::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ScreenChangeInternal:
      RepaintWholeNextFrame();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void WndMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RepaintWholeNextFrame();
}

void WndMain::paintEvent(QPaintEvent* event) {
  // Shown before Frame made a frame of this size (first exposure or a resize between beats): a
  // frame is composed on the spot.
  if (!pending_ && shown_.size != size()) {
    // Exposed before any frame of this size: compose one now, and draw all of it.
    nextPresentMs_ = clock_.NowMs();
    next_ = Compose(nextPresentMs_);
    pending_ = true;
    wholeWindow_ = false;
    // The new frame may differ everywhere, so a partial exposure also queues a repaint of the
    // whole window.
    if (event->region() != QRegion(rect())) update();
  }
  if (pending_) {
    shown_ = std::move(next_);
    pending_ = false;
  }
  QPainter painter(this);
  PaintFrame(painter, shown_, art_, event->region());
  ++framesPainted_;
  if (logFrames_) {
    const QRegion drawn = event->region();
    double area = 0;
    for (const QRect& r : drawn) area += static_cast<double>(r.width()) * r.height();
    // The share of the window this paint covered: 200×100 out of 800×600 gives 20000 / 480000 =
    // 4.2 %. The floor of 1 avoids dividing by zero for an empty window.
    const double share = 100.0 * area / std::max(1.0, static_cast<double>(width()) * height());
    std::fprintf(stderr, "lonevector: frame at %lld ms, %.1f ms after the last, %.1f %% drawn\n",
                 static_cast<long long>(nextPresentMs_),
                 lastPresentMs_ < 0 ? 0.0 : static_cast<double>(nextPresentMs_ - lastPresentMs_), share);
    lastPresentMs_ = nextPresentMs_;
  }
}

void WndMain::keyPressEvent(QKeyEvent* event) {
  // Auto-repeated presses count: a held arrow keeps the plane going.
  int code = GameKeyCode(*event);
  // Code 0 means the key is no game key after translation, and no key-down is sent; its text
  // characters are still delivered below.
  if (hooks_.liveSettings != nullptr) code = TranslateGameKey(hooks_.liveSettings->Values(), code);
  if (code != 0) DeliverKeyDown(g_, code);
  for (const int c : GameKeyChars(event->text())) {
    DeliverKeyPress(g_, c);
  }
  // Any input wakes a still picture, so the next beats are looked at again.
  stillBeats_ = 0;
}

void WndMain::mouseMoveEvent(QMouseEvent* event) {
  // Only x is sent, turned from logical pixels into twips and rounded to the nearest twip.
  DeliverMouseMove(g_, static_cast<std::int32_t>(std::lround(event->position().x() * kTwipsPerPixel)));
  stillBeats_ = 0;
}

void WndMain::mousePressEvent(QMouseEvent*) {
  DeliverMouseDown(g_);
  stillBeats_ = 0;
}

void WndMain::closeEvent(QCloseEvent* event) {
  // Closed through the desktop (Alt+F4): the game has no other way back, so the program ends.
  event->accept();
  g_.End();
}

}  // namespace lv
