/*
 * Shows the model's interlude as a frameless tool window over the game window: ShowInterlude
 * places and raises it, HideInterlude hides it, ReturnToBattle gives the game window the focus
 * back, and each key typed meanwhile still reaches the game.
 */
#include "ui/wnd_next_level.h"

#include <QKeyEvent>

#include "base/tuning.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/interlude.h"
#include "platform/task_bar.h"
#include "ui/key_codes.h"
#include "picture/twips.h"

namespace lv {

WndNextLevel::WndNextLevel(Game& g, QWidget* gameWindow)
    : QWidget(gameWindow, Qt::Tool | Qt::FramelessWindowHint), g_(g), gameWindow_(gameWindow) {
  setObjectName(QStringLiteral("WndNextLevel"));
  setFixedSize(tuning::kInterludeWidth / kTwipsPerPixel, tuning::kInterludeHeight / kTwipsPerPixel);
  // The label reaches past the window's right and bottom edges, which cut it off.
  lblWelldone_ = new QLabel(this);
  lblWelldone_->setObjectName(QStringLiteral("lblWelldone"));
  lblWelldone_->setGeometry(TwipsRect(120, 120, 4815, 1095));
  lblWelldone_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblWelldone_->setWordWrap(true);
  // Lines wrap where the window cuts the label off, so the whole sentence shows.
  lblWelldone_->setContentsMargins(0, 0, lblWelldone_->geometry().right() - width() + 1, 0);
  lblWelldone_->setFont(GameFace(13.5));
}

void WndNextLevel::ShowInterlude(const std::string& text, std::int32_t left, std::int32_t top) {
  lblWelldone_->setText(QString::fromStdString(text));
  const QPoint origin = gameWindow_ != nullptr ? gameWindow_->geometry().topLeft() : QPoint();
  // `left` and `top` are twips from the game window's top-left corner, turned into pixels; without
  // a game window they count from the origin.
  move(origin + QPoint(left / kTwipsPerPixel, top / kTwipsPerPixel));
  KeepOutOfTaskBar(this);
  show();
  raise();
  activateWindow();
}

void WndNextLevel::HideInterlude() { hide(); }

void WndNextLevel::ReturnToBattle() {
  // With no game window there is nothing to give the keyboard back to.
  if (gameWindow_ == nullptr) return;
  gameWindow_->show();
  gameWindow_->raise();
  gameWindow_->activateWindow();
  gameWindow_->setFocus();
}

void WndNextLevel::keyPressEvent(QKeyEvent* event) {
  // One event's text may yield several game keys; each is delivered in order.
  for (const int c : GameKeyChars(event->text())) {
    DeliverKeyPress(g_, c);
  }
}

}  // namespace lv
