/*
 * Builds the announcement datagram once from the port and the host name, then sends it on every
 * tick of the timer. Start binds one socket per address family and sends a first round at once.
 * Each round walks the interfaces afresh, so an interface that comes up later is reached too.
 */
#include "platform/lan_announcer.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QSysInfo>

#include "net/announcement.h"

namespace lv {

LanAnnouncer::LanAnnouncer(std::uint16_t port, const QString& hostName, QObject* parent)
    : QObject(parent), port_(port) {
  datagram_ = QByteArray::fromStdString(WriteAnnouncement(port, hostName.toStdString()));
  timer_.setInterval(kIntervalMs);
  connect(&timer_, &QTimer::timeout, this, &LanAnnouncer::SendRound);
}

void LanAnnouncer::Start() {
  // A second Start while running neither rebinds nor sends an extra round.
  if (timer_.isActive()) return;
  // Bound to no particular port: only the destination's port matters to the listeners. Either
  // family may be missing on a system; the other still announces.
  if (v4_.state() != QAbstractSocket::BoundState) v4_.bind(QHostAddress::AnyIPv4, 0);
  if (v6_.state() != QAbstractSocket::BoundState) v6_.bind(QHostAddress::AnyIPv6, 0);
  timer_.start();
  SendRound();
}

// The sockets stay bound, so a later Start reuses them.
void LanAnnouncer::Stop() { timer_.stop(); }

void LanAnnouncer::SendRound() {
  const auto send = [this](QUdpSocket& socket, const QHostAddress& to) {
    // A socket whose family failed to bind is skipped, so the other family still sends.
    if (socket.state() == QAbstractSocket::BoundState) socket.writeDatagram(datagram_, to, port_);
  };
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
    const auto flags = face.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
        flags.testFlag(QNetworkInterface::IsLoopBack)) {
      // Interfaces that are down, not running or loopback get nothing.
      continue;
    }
    bool hasIpv6 = false;
    for (const QNetworkAddressEntry& entry : face.addressEntries()) {
      if (entry.ip().protocol() == QAbstractSocket::IPv6Protocol) hasIpv6 = true;
      // IPv4 goes to the broadcast address of each of the interface's addresses, only where it has
      // one and the interface can broadcast.
      if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol && !entry.broadcast().isNull() &&
          flags.testFlag(QNetworkInterface::CanBroadcast)) {
        send(v4_, entry.broadcast());
      }
    }
    // IPv6 has no broadcast: one datagram to the all-nodes group per interface, however many IPv6
    // addresses it has.
    if (hasIpv6 && flags.testFlag(QNetworkInterface::CanMulticast)) {
      QHostAddress allNodes(QStringLiteral("ff02::1"));
      // ff02::1 is a link-local group, so the scope names the interface it is sent on.
      allNodes.setScopeId(face.name());
      send(v6_, allNodes);
    }
  }
}

QString AnnouncedHostName() { return QSysInfo::machineHostName(); }

}  // namespace lv
