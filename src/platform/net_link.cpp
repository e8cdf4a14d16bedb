#include "platform/net_link.h"

#include <QHostAddress>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <charconv>
#include <cstdlib>

#include "game/game.h"
#include "game/peer.h"
#include "platform/keep_alive.h"

namespace lv {
namespace {

// What the player can do about a failed attempt depends on which failure it was.
LinkFailure AttemptFailure(QAbstractSocket::SocketError error) {
  switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
      return LinkFailure::Refused;
    case QAbstractSocket::HostNotFoundError:
      return LinkFailure::HostNotFound;
    case QAbstractSocket::SocketTimeoutError:
    case QAbstractSocket::NetworkError:
      return LinkFailure::NoAnswer;
    default:
      return LinkFailure::Other;
  }
}

}  // namespace

QtNetLink::QtNetLink(Events events, QObject* parent) : QObject(parent), events_(std::move(events)) {
  pump_.setSingleShot(true);
  connect(&pump_, &QTimer::timeout, this, &QtNetLink::Pump);
  connectTimeout_.setSingleShot(true);
  connectTimeout_.setInterval(kConnectTimeoutMs);
  connect(&connectTimeout_, &QTimer::timeout, this, [this] {
    if (IsConnecting()) {
      ReportFailure(LinkFailure::NoAnswer);  // first: whatever the abort itself reports comes second
      sckNet->abort();
    }
  });
}

QtNetLink::~QtNetLink() = default;

void QtNetLink::Send(const std::string& text) {
  if (!IsConnected()) return;
  if (sckNet->bytesToWrite() + static_cast<qint64>(text.size()) > kMaxUnsent) {
    ++dropped_;
    return;
  }
  sckNet->write(text.data(), static_cast<qint64>(text.size()));
  // Hands the bytes to the system now rather than on the next turn of the event loop; never waits.
  sckNet->flush();
}

bool QtNetLink::Listen(std::uint16_t port) {
  if (sckServ == nullptr) {
    sckServ = new QTcpServer(this);
    connect(sckServ, &QTcpServer::newConnection, this, &QtNetLink::OnNewConnection);
  }
  if (sckServ->isListening()) sckServ->close();
  // Any: IPv6 and IPv4 on one socket; a system without IPv6 still listens on IPv4.
  return sckServ->listen(QHostAddress::Any, port) || sckServ->listen(QHostAddress::AnyIPv4, port);
}

void QtNetLink::Connect(const std::string& address, std::uint16_t port) {
  if (sckNet != nullptr) {
    sckNet->abort();
    sckNet->deleteLater();
  }
  auto* socket = new QTcpSocket(this);
  Adopt(socket);
  connect(socket, &QTcpSocket::connected, this, [this, socket] {
    if (socket == sckNet) connectTimeout_.stop();
    WatchForVanishedPeer(socket->socketDescriptor());
  });
  QString host = QString::fromStdString(address);
  // "[2001:db8::1]", as IPv6 addresses are written in web addresses, is taken as well.
  if (host.size() > 2 && host.startsWith(u'[') && host.endsWith(u']')) host = host.mid(1, host.size() - 2);
  errorReported_ = false;
  pendingClose_ = false;
  connectTimeout_.start();
  socket->connectToHost(host, port);
}

bool QtNetLink::IsListening() const { return sckServ != nullptr && sckServ->isListening(); }

bool QtNetLink::IsConnecting() const {
  return sckNet != nullptr && (sckNet->state() == QAbstractSocket::HostLookupState ||
                               sckNet->state() == QAbstractSocket::ConnectingState);
}

bool QtNetLink::IsConnected() const {
  return sckNet != nullptr && sckNet->state() == QAbstractSocket::ConnectedState;
}

std::uint16_t QtNetLink::ListenPort() const { return IsListening() ? sckServ->serverPort() : 0; }

void QtNetLink::OnNewConnection() {
  while (QTcpSocket* socket = sckServ->nextPendingConnection()) {
    // One peer per game: a later request is closed at once and the game goes on untouched, also
    // after the first peer has gone, since a newcomer could not share the enemy numbers the two
    // sides have counted since the start.
    if (peerTaken_) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    peerTaken_ = true;
    Adopt(socket);
    errorReported_ = false;
    pendingAccept_ = true;
    Schedule(0);
    emit peerAccepted();
  }
}

void QtNetLink::Adopt(QTcpSocket* socket) {
  socket->setParent(this);
  sckNet = socket;
  // Each message is a few bytes: send it at once instead of waiting to fill a packet.
  socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
  socket->setReadBufferSize(kReadBuffer);
  if (socket->state() == QAbstractSocket::ConnectedState) WatchForVanishedPeer(socket->socketDescriptor());
  connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
    if (socket == sckNet) Schedule(0);
  });
  connect(socket, &QTcpSocket::errorOccurred, this, [this, socket] {
    if (socket == sckNet) OnSocketError();
  });
}

void QtNetLink::OnSocketError() {
  const bool wasConnecting = connectTimeout_.isActive();
  connectTimeout_.stop();
  const QAbstractSocket::SocketError error = sckNet->error();
  if (!wasConnecting && error == QAbstractSocket::RemoteHostClosedError) {
    // The other program ended (Qt reports a reset, when it ended with our messages unread, the same
    // way). Told after the bytes that came before the close, which the pump still delivers. A peer
    // that stopped answering (keep_alive.h) comes as a broken connection.
    pendingClose_ = true;
    Schedule(0);
    return;
  }
  ReportFailure(wasConnecting ? AttemptFailure(error) : LinkFailure::Broken);
}

void QtNetLink::ReportFailure(LinkFailure why) {
  if (errorReported_) return;
  errorReported_ = true;
  pendingError_ = true;
  pendingFailure_ = why;
  Schedule(0);
}

void QtNetLink::Schedule(int delayMs) {
  if (!pump_.isActive() || pump_.remainingTime() > delayMs) pump_.start(delayMs);
}

void QtNetLink::Pump() {
  if (events_.busy && events_.busy()) {
    // Everything waits where it is (the bytes in the socket) until Resume.
    held_ = true;
    return;
  }
  if (pendingAccept_) {
    pendingAccept_ = false;
    if (events_.connectionRequest) events_.connectionRequest();
  }
  if (sckNet != nullptr && sckNet->bytesAvailable() > 0) {
    const QByteArray bytes = sckNet->read(kReadChunk);
    if (events_.dataArrival) events_.dataArrival(std::string_view(bytes.constData(), bytes.size()));
    if (sckNet != nullptr && sckNet->bytesAvailable() > 0) Schedule(0);
  }
  if (pendingError_) {
    pendingError_ = false;
    if (events_.error) events_.error(pendingFailure_);
  }
  if (pendingClose_ && (sckNet == nullptr || sckNet->bytesAvailable() == 0)) {
    pendingClose_ = false;
    if (events_.closed) events_.closed();
  }
}

void QtNetLink::Resume() {
  if (held_) {
    held_ = false;
    Schedule(0);
  }
}

QtNetLink::Events GameLinkEvents(Game& g) {
  QtNetLink::Events events;
  events.connectionRequest = [&g] { PeerConnectionRequest(g); };
  events.dataArrival = [&g](std::string_view bytes) { PeerDataArrival(g, bytes); };
  events.error = [&g](LinkFailure why) { PeerError(g, why); };
  events.closed = [&g] { PeerClosed(g); };
  events.busy = [&g] { return !g.MayGoOn(); };
  return events;
}

std::optional<std::uint16_t> ParsePort(std::string_view text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  if (text.empty() || text.size() > 5 || text.front() < '0' || text.front() > '9') return std::nullopt;
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < 1 || value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

std::uint16_t NetPortFromEnvironment(const std::function<void(const std::string&)>& complaint) {
  const char* text = std::getenv("LONEVECTOR_PORT");
  if (text == nullptr || *text == '\0') return tuning::kNetworkPort;
  if (const auto port = ParsePort(text)) return *port;
  if (complaint) {
    complaint("LONEVECTOR_PORT=\"" + std::string(text) +
              "\" is not a port number (1 to 65535); the network game uses port " +
              std::to_string(tuning::kNetworkPort) + ".");
  }
  return tuning::kNetworkPort;
}

QStringList LocalAddresses() {
  QStringList found;
  QStringList loopback;
  for (const QNetworkInterface& face : QNetworkInterface::allInterfaces()) {
    const auto flags = face.flags();
    if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)) continue;
    for (const QNetworkAddressEntry& entry : face.addressEntries()) {
      const QHostAddress address = entry.ip();
      if (address.isLinkLocal()) continue;
      QString text = address.toString();
      // A scope ("%eth0") is no part of what the other player types.
      if (const qsizetype percent = text.indexOf(u'%'); percent >= 0) text.truncate(percent);
      if (address.isLoopback()) {
        loopback.append(text);
      } else if (!found.contains(text)) {
        found.append(text);
      }
    }
  }
  return found.isEmpty() ? loopback : found;
}

}  // namespace lv
