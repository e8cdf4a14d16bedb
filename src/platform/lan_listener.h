#pragma once
// The join dialog's ear on the local network: a UDP socket on the game's port that hears the
// waiting hosts' announcements and keeps the list of games (net/announcement.h). It reads at most
// kReadsPerTurn datagrams every kTurnMs, each cut at one byte beyond the longest announcement, from
// a small system buffer whose overflow the system drops: a flood costs bounded time and memory.
// When the port cannot be bound (another game on this computer listens already) it hears nothing.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>
#include <cstdint>

#include "net/announcement.h"

namespace lv {

class LanListener : public QObject {
  Q_OBJECT

 public:
  static constexpr int kTurnMs = 50;
  static constexpr int kReadsPerTurn = 32;
  static constexpr int kSystemBufferBytes = 16 * 1024;

  explicit LanListener(std::uint16_t port, QObject* parent = nullptr);

  bool Listening() const { return socket_.state() == QAbstractSocket::BoundState; }
  const LanGameList& Games() const { return games_; }

 signals:
  // The list gained, lost or renamed a game.
  void changed();

 private:
  void Read();
  void Forget();

  QUdpSocket socket_;
  QTimer reader_;
  QTimer forget_;
  QElapsedTimer clock_;
  LanGameList games_;
};

}  // namespace lv
