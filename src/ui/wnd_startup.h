#pragma once
// WndStartup: the full-screen title window with the menu bar from which every game starts.

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QTcpSocket>

namespace lv {

class WndStartup : public QMainWindow {
  Q_OBJECT

 public:
  // `screen` is the display in logical pixels; the title picture comes from programFolder/art.
  WndStartup(const QRect& screen, const QString& programFolder);

  // The menu items, by their control names.
  QAction* mi_Standalone_1PL;
  QAction* mi_Standalone_2PL;
  QAction* mi_Network;
  QAction* mi_Quit;
  QAction* mi_About_Game;
  QAction* mi_About_Corvane;
  QLabel* lblNews;
  QLabel* imgWizard;
  QTcpSocket* sckCheckUpdate;  // the update check's (ui/update_check.h)

 signals:
  // The window was closed through the desktop (Alt+F4).
  void closedByDesktop();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenu();
};

}  // namespace lv
