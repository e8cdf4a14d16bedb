#pragma once
// The join dialog's list of the games heard on the local network (platform/lan_listener.h): one row
// per game, its host's name and address. Choosing a row puts its address into the address box;
// activating it (double click, Enter, the pad's south button) also connects. The pads move through
// the rows with the d-pad or the left stick, left for up and right for down, while the dialog is the
// active window. The address box stays for typing.

#include <QElapsedTimer>
#include <QListWidget>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <string>

namespace lv {

class LanListener;
class PadSource;

class LanGamesView : public QListWidget {
  Q_OBJECT

 public:
  static constexpr int kPadPollMs = 30;
  static constexpr int kStickAsStep = 16384;

  // `chosen` gets the address of a row the player picked; `join` runs when one was activated.
  LanGamesView(LanListener& listener, std::uint16_t port, PadSource* pads, std::function<void(const QString&)> chosen,
               std::function<void()> join, QWidget* parent = nullptr);

  // The rows' addresses, in order.
  QStringList Addresses() const;
  // A pad's button or stick, as if it came from the pad.
  void PadStep(int rows);
  void PadActivate();

 private:
  void Refill();
  void PollPads();

  LanListener& listener_;
  std::uint16_t port_;
  PadSource* pads_;
  std::function<void(const QString&)> chosen_;
  std::function<void()> join_;
  QTimer padTimer_;
  int stickDirection_ = 0;  // the left stick's last step, so a held stick steps once
};

// A host's name as a row shows it: no marks that turn text around or hide it, and a name-less host
// by its address alone.
QString ShownHostName(const std::string& name);

// Puts the list of games under the join dialog's controls and grows the dialog to hold it. The list
// starts listening at once and stops with the dialog. Returns the list.
LanGamesView* AttachLanGames(QWidget* dialog, QWidget* addressBox, std::uint16_t port, PadSource* pads,
                             std::function<void(const QString&)> chosen, std::function<void()> join);

}  // namespace lv
