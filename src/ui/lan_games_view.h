#pragma once
// The join dialog's list of the games heard on the local network (platform/lan_listener.h): one row
// per game, its host's name and address. Choosing a row puts its address into the address box;
// activating it (double click, Enter) also connects. The pads move through the rows as the arrow
// keys do and choose as Enter does (ui/pad_navigator.h). The address box stays for typing.

#include <QListWidget>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

namespace lv {

class LanListener;

class LanGamesView : public QListWidget {
  Q_OBJECT

 public:
  // `chosen` gets the address of a row the player picked; `join` runs when one was activated.
  LanGamesView(LanListener& listener, std::uint16_t port, std::function<void(const QString&)> chosen,
               std::function<void()> join, QWidget* parent = nullptr);

  // The rows' addresses, in order.
  QStringList Addresses() const;

 private:
  void Refill();

  LanListener& listener_;
  std::uint16_t port_;
  std::function<void(const QString&)> chosen_;
  std::function<void()> join_;
};

// A host's name as a row shows it: no marks that turn text around or hide it, and a name-less host
// by its address alone.
QString ShownHostName(const std::string& name);

// Puts the list of games under the join dialog's controls and grows the dialog to hold it. The list
// starts listening at once and stops with the dialog. Returns the list.
LanGamesView* AttachLanGames(QWidget* dialog, QWidget* addressBox, std::uint16_t port,
                             std::function<void(const QString&)> chosen, std::function<void()> join);

}  // namespace lv
