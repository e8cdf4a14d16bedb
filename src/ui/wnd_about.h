#pragma once
// WndAbout: the about box with the credits, the build line and the short shooting animation
// (title/about_box.h). Built by its first showing, then only hidden and shown again: the
// animation plays once, and goes on unseen when "OK" comes before its end.

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "title/about_box.h"

namespace lv {

class WndAbout : public QWidget {
  Q_OBJECT

 public:
  // The box's load: the texts are set and stepTimer switched on. The pictures come from
  // programFolder/art, the game's own sprites.
  WndAbout(int buildNumber, const QString& programFolder);

  QLabel* titleLabel;
  QLabel* buildLabel;
  QLabel* creditsLabel;
  QLabel* graphicsLabel;
  QPushButton* btnOK;
  QLabel* aPlayer;
  QLabel* aLaser;
  QLabel* aEnemy;
  QLabel* aEnemy2;
  QTimer* stepTimer;

  const AboutAnimation& Animation() const { return animation_; }
  // One tick of stepTimer: the next step of the animation, drawn.
  void Step();

 protected:
  // "OK" is the only way out: the desktop's close (Alt+F4) does nothing.
  void closeEvent(QCloseEvent* event) override;

 private:
  void Place();

  AboutAnimation animation_;
};

}  // namespace lv
