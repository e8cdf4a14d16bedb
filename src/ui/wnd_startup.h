#pragma once
// WndStartup: the full-screen title window with the menu bar from which every game starts.

#include <QAction>
#include <QLabel>
#include <QMainWindow>

namespace lv {

class WndStartup : public QMainWindow {
  Q_OBJECT

 public:
  // `screen` is the display in logical pixels; the title picture comes from programFolder/art.
  WndStartup(const QRect& screen, const QString& programFolder);

  // The menu items, by their control names.
  QAction* menuOnePlayer;
  QAction* menuTwoPlayers;
  QAction* menuNetworkGame;
  QAction* menuQuit;
  QAction* menuAboutGame;
  QAction* menuAboutMaker;
  QLabel* lblNews;
  QLabel* titlePicture;

 signals:
  // The window was closed through the desktop (Alt+F4).
  void closedByDesktop();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
};

}  // namespace lv
