#pragma once
// WndInternet: a game over the internet with no port opened. One player invites and sends the code
// shown; the friend pastes it and sends back the answer shown; the first player pastes that; the
// two games then find a path through both routers (platform/ice_link.h). Each step says what is
// happening and how long it may take; every failure is one sentence, and closing the window goes
// back to the menu.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "platform/ice_link.h"

namespace lv {

class WndInternet : public QWidget {
  Q_OBJECT

 public:
  // `servers` as the settings give them; `nowSeconds` reads the clock (the codes expire).
  explicit WndInternet(IceServers servers);
  ~WndInternet() override;

  QPushButton* btnInvite;
  QPushButton* btnReply;
  QLabel* lblStatus;
  QLineEdit* txtMyCode;
  QPushButton* btnCopy;
  QLabel* lblTheirCode;
  QLineEdit* txtTheirCode;
  QPushButton* btnUseCode;

  // The link once the games have met; the caller takes it (and the window may close).
  std::unique_ptr<IceLink> TakeLink();
  bool Inviting() const { return inviting_; }

 signals:
  // The two games have met: the inviting side hosts the game.
  void met();
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Begin(bool inviting);
  void UseTheirCode();
  void Say(const QString& text);

  IceServers servers_;
  std::unique_ptr<IceLink> link_;
  bool inviting_ = false;
};

}  // namespace lv
