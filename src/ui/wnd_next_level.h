#pragma once
// WndNextLevel: the small borderless congratulation between two levels. The model decides when it
// shows and what it says (game/interlude.h); this window only shows it and passes its keys on.

#include <QLabel>
#include <QWidget>

#include "game/services.h"

namespace lv {

struct Game;

class WndNextLevel : public QWidget, public InterludeView {
  Q_OBJECT

 public:
  // `gameWindow` is WndMain: the interlude stays in front of it and hands the keyboard back to it.
  WndNextLevel(Game& g, QWidget* gameWindow);

  void ShowInterlude(const std::string& text, std::int32_t left, std::int32_t top) override;
  void HideInterlude() override;
  void ReturnToBattle() override;

  QLabel* lblWelldone() const { return lblWelldone_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Game& g_;
  QWidget* gameWindow_;
  QLabel* lblWelldone_;
};

}  // namespace lv
