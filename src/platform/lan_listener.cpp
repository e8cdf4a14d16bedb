#include "platform/lan_listener.h"

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QVariant>

namespace lv {
namespace {

// The address as the address box takes it: an IPv4 sender heard on the IPv6 socket as itself, an
// IPv6 link-local one with its interface ("fe80::1%eth0").
QString SenderText(const QHostAddress& sender) {
  bool isIpv4 = false;
  const quint32 v4 = sender.toIPv4Address(&isIpv4);
  return isIpv4 ? QHostAddress(v4).toString() : sender.toString();
}

}  // namespace

LanListener::LanListener(std::uint16_t port, QObject* parent) : QObject(parent) {
  clock_.start();
  // One socket for both families where the system has IPv6; IPv4 alone where it has not. Not
  // shared: a second game on this computer finds the port taken and lists nothing.
  if (!socket_.bind(QHostAddress::Any, port)) socket_.bind(QHostAddress::AnyIPv4, port);
  if (Listening()) socket_.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kSystemBufferBytes);
  reader_.setSingleShot(true);
  connect(&reader_, &QTimer::timeout, this, &LanListener::Read);
  connect(&socket_, &QUdpSocket::readyRead, this, [this] {
    if (!reader_.isActive()) reader_.start(0);
  });
  forget_.setInterval(500);
  connect(&forget_, &QTimer::timeout, this, &LanListener::Forget);
  forget_.start();
}

void LanListener::Read() {
  bool changedAny = false;
  for (int i = 0; i < kReadsPerTurn && socket_.hasPendingDatagrams(); ++i) {
    const QNetworkDatagram datagram = socket_.receiveDatagram(static_cast<qint64>(kMaxAnnouncementBytes) + 1);
    const QByteArray& bytes = datagram.data();
    changedAny |= games_.Heard(SenderText(datagram.senderAddress()).toStdString(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               clock_.elapsed());
  }
  // What is left waits for the next turn; the system drops what does not fit its buffer meanwhile.
  if (socket_.hasPendingDatagrams()) reader_.start(kTurnMs);
  if (changedAny) emit changed();
}

void LanListener::Forget() {
  if (games_.Forget(clock_.elapsed())) emit changed();
}

}  // namespace lv
