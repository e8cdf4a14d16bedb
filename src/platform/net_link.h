#pragma once
// The network game's connection over Qt's sockets: sckServ listens for the joining side on the host,
// sckNet carries the messages on both sides. Every event reaches the game on the UI thread through
// the callbacks, one at a time; while the game says it is busy (a message box waits for the
// player) they wait, the bytes in the socket, until Resume.
//
// Bounds that keep a hostile or stuck peer from hurting the game:
// - at most kReadChunk bytes are handed to the game per event-loop turn; the rest waits for the
//   next turn, so ticks and frames go on during a flood;
// - the socket keeps at most kReadBuffer unread bytes; beyond that the kernel's flow control makes
//   the peer wait;
// - a message that would take the unsent bytes beyond kMaxUnsent (a peer that never reads) is
//   dropped, the way a send to a peer that has gone is dropped.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/services.h"

class QTcpServer;
class QTcpSocket;

namespace lv {

struct Game;

class QtNetLink : public QObject, public NetLink {
  Q_OBJECT

 public:
  static constexpr qint64 kReadChunk = 16 * 1024;
  static constexpr qint64 kReadBuffer = 64 * 1024;
  static constexpr qint64 kMaxUnsent = 64 * 1024;
  // A joining side that has not reached the host by then reports the failure instead of waiting
  // for the system's own give-up, which takes minutes.
  static constexpr int kConnectTimeoutMs = 15000;

  struct Events {
    std::function<void()> connectionRequest;            // host: a peer has been accepted
    std::function<void(std::string_view)> dataArrival;  // bytes from the peer, in order
    std::function<void(LinkFailure)> error;             // the attempt or the connection failed
    std::function<void()> closed;                       // the other side closed the connection
    std::function<bool()> busy;                         // true: hold every event until Resume
  };

  explicit QtNetLink(Events events, QObject* parent = nullptr);
  ~QtNetLink() override;

  void Send(const std::string& text) override;
  bool Listen(std::uint16_t port) override;
  void Connect(const std::string& address, std::uint16_t port) override;

  bool IsListening() const;
  bool IsConnecting() const;
  bool IsConnected() const;
  std::uint16_t ListenPort() const;
  // The game may take events again: what waited is delivered.
  void Resume();
  // The host has accepted its one peer (the game may not have taken the event yet).
  bool PeerTaken() const { return peerTaken_; }
  // Messages dropped because the peer did not take our bytes fast enough.
  std::int64_t Dropped() const { return dropped_; }

 signals:
  // Host: the one peer has just been accepted; the wait is over.
  void peerAccepted();

 private:
  void OnNewConnection();
  void Adopt(QTcpSocket* socket);
  void OnSocketError();
  void ReportFailure(LinkFailure why);
  void Schedule(int delayMs);
  void Pump();

  Events events_;
  QTcpServer* sckServ = nullptr;
  QPointer<QTcpSocket> sckNet;
  QTimer pump_;
  QTimer connectTimeout_;
  bool held_ = false;  // an event waited for the game to be free
  bool peerTaken_ = false;  // the host has accepted its one peer
  bool pendingAccept_ = false;
  bool pendingError_ = false;
  LinkFailure pendingFailure_ = LinkFailure::Other;
  bool pendingClose_ = false;
  bool errorReported_ = false;
  std::int64_t dropped_ = 0;
};

// The events of a link wired to the game's socket events (game/peer.h), which act only while the
// game has not ended; none comes while a tick or a message box holds the game's clock.
QtNetLink::Events GameLinkEvents(Game& g);

// The port of a network game: LONEVECTOR_PORT when it holds a whole number from 1 to 65535,
// otherwise 1200. A value that is set but no such number is named on `complaint`, which may be null.
std::uint16_t NetPortFromEnvironment(const std::function<void(const std::string&)>& complaint);
// A port written as decimal digits only, 1 to 65535.
std::optional<std::uint16_t> ParsePort(std::string_view text);

// The addresses under which other computers may reach this one: every address of an interface
// that is up, without loopback and link-local ones (those need an interface name to be typed).
// Loopback only when there is nothing else.
QStringList LocalAddresses();

}  // namespace lv
