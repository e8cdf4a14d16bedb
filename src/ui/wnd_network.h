#pragma once
// The two small windows of a network game: WndNetwork (create or join) and frmConnect (the host's
// address). Each is built afresh when it is opened and destroyed when the player closes it.

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace lv {

class WndNetwork : public QWidget {
  Q_OBJECT

 public:
  WndNetwork();

  QPushButton* btnNetwork_Create;
  QPushButton* btnNetwork_Join;
  QPushButton* btnNetwork_Internet;  // a game through both routers, with codes exchanged by chat

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

class FrmConnect : public QWidget {
  Q_OBJECT

 public:
  FrmConnect();

  QLineEdit* txtIP;
  QPushButton* btnConnect;

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace lv
