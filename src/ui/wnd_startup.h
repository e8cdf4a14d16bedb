#pragma once
// WndStartup: the full-screen title window with the menu bar from which every game starts.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>

namespace lv {

class WndStartup : public QMainWindow {
  Q_OBJECT

 public:
  // `screen` is the display in logical pixels; the title picture comes from programFolder/art.
  WndStartup(const QRect& screen, const QString& programFolder);

  // A further item of the Game menu (settings, best runs), above the line before "Quit";
  // `name` is its control name.
  QAction* AddGameItem(const char* name, const QString& text);

  // The menu items; their control names are in the glossary.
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

  QMenu* gameMenu_ = nullptr;
  QAction* lineAboveQuit_ = nullptr;
};

}  // namespace lv
