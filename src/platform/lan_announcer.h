#pragma once
// A waiting host's announcement on the local network (net/announcement.h): once a second, one UDP
// datagram to the game's port on the broadcast address of every interface that is up and not
// loopback, and to the IPv6 all-nodes group (ff02::1) on every such interface. The front end starts
// it when the host begins to wait and stops it the moment a peer connects or the wait ends.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUdpSocket>
#include <cstdint>

namespace lv {

class LanAnnouncer : public QObject {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 1000;

  LanAnnouncer(std::uint16_t port, const QString& hostName, QObject* parent = nullptr);

  // Sends at once, then every kIntervalMs until Stop.
  void Start();
  void Stop();

 private:
  void SendRound();

  std::uint16_t port_;
  QByteArray datagram_;
  QUdpSocket v4_;
  QUdpSocket v6_;
  QTimer timer_;
};

// This computer's name as a host announces it.
QString AnnouncedHostName();

}  // namespace lv
