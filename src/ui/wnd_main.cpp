#include "ui/wnd_main.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "game/controls.h"
#include "game/game.h"
#include "game/start.h"
#include "platform/task_bar.h"
#include "ui/game_painter.h"
#include "ui/key_codes.h"
#include "ui/pad_input.h"
#include "ui/status_painter.h"
#include "ui/twips.h"
#include "ui/wnd_next_level.h"

namespace lv {
namespace {

QCursor InvisibleCursor() {
  QPixmap pixels(32, 32);
  pixels.fill(Qt::transparent);
  return QCursor(pixels, 0, 0);
}

}  // namespace

WndMain::WndMain(Game& g, Hooks hooks)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), g_(g), hooks_(std::move(hooks)), clock_(g) {
  setObjectName(QStringLiteral("WndMain"));
  setWindowTitle(QStringLiteral("Lone Vector"));
  setAttribute(Qt::WA_OpaquePaintEvent);  // every frame paints the whole window
  setCursor(InvisibleCursor());
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  clock_.afterWake = [this] { AfterWake(); };
}

WndMain::~WndMain() {
  if (nextLevel_ != nullptr && g_.services.interludeView == nextLevel_) {
    g_.services.interludeView = nullptr;
  }
}

void WndMain::ShowGame() {
  if (!loaded_) {
    Load();
    if (g_.ended) return;
  }
  const QRect screen = hooks_.screen();
  // Without a window manager showFullScreen alone leaves a small window: place it first.
  setGeometry(screen);
  KeepOutOfTaskBar(this);
  showFullScreen();
  raise();
  activateWindow();
  setFocus();
  update();
}

void WndMain::Load() {
  loaded_ = true;
  const QRect screen = hooks_.screen();
  g_.w.screenWidth = screen.width() * kPx;
  g_.w.screenHeight = screen.height() * kPx;
  // The music starts with the window, whatever the game start does next.
  if (hooks_.startMusic) hooks_.startMusic();
  const QScreen* display = QGuiApplication::screenAt(screen.center());
  art_ = LoadSpriteArt(hooks_.programFolder,
                       display != nullptr ? display->devicePixelRatio() : devicePixelRatioF(), screen.size());
  nextLevel_ = new WndNextLevel(g_, this);
  g_.services.interludeView = nextLevel_;
  InitGame(g_);
  if (g_.ended) return;
  sinceFrame_.start();
  clock_.Start();
  if (hooks_.pads != nullptr) {
    pads_ = new PadInput(g_, *hooks_.pads, KeyboardPace(), this);
    pads_->Start();
  }
}

void WndMain::AfterWake() {
  const int frameMs = g_.MainAutomation.enabled ? kFrameMs : kIdleFrameMs;
  if (isVisible() && sinceFrame_.elapsed() >= frameMs) {
    sinceFrame_.restart();
    repaint();
  }
}

void WndMain::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  PaintGame(painter, g_, art_, clock_.Fraction());
  if (hooks_.statusText) PaintStatusNote(painter, art_, hooks_.statusText());
  ++framesPainted_;
}

void WndMain::keyPressEvent(QKeyEvent* event) {
  // Auto-repeated presses count: a held arrow keeps the plane going.
  if (const int code = GameKeyCode(*event); code != 0) {
    DeliverKeyDown(g_, code);
  }
  for (const int c : GameKeyChars(event->text())) {
    DeliverKeyPress(g_, c);
  }
  update();
}

void WndMain::mouseMoveEvent(QMouseEvent* event) {
  DeliverMouseMove(g_, static_cast<std::int32_t>(std::lround(event->position().x() * kPx)));
  update();
}

void WndMain::mousePressEvent(QMouseEvent*) {
  DeliverMouseDown(g_);
  update();
}

void WndMain::closeEvent(QCloseEvent* event) {
  // Closed through the desktop (Alt+F4): the game has no other way back, so the program ends.
  event->accept();
  g_.End();
}

}  // namespace lv
