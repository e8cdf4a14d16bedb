#pragma once
// A game over the internet with no port opened: the two games find a path through both routers
// themselves (ICE, with libnice: addresses learnt from a STUN server, hole punching, and a TURN
// relay only as the last resort), after the players have exchanged an invitation and an answer
// code (net/internet_code.h). Once they meet, the link carries the game's messages as a byte
// stream (libnice's reliable pseudo-TCP), as the TCP game's socket does, so the game above sees
// no difference.
//
// The agent runs on GLib's default main context, which Qt's event loop on Linux runs: no thread.
// It never asks the router for a mapping by itself (UPnP off) and sends nothing until Gather.
// A peer that stops answering is noticed by ICE's consent checks (RFC 7675), and the game is told
// that the other player has left.

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <string>

#include "game/services.h"
#include "net/internet_code.h"
#include "platform/net_link.h"

struct _NiceAgent;

namespace lv {

struct IceServers {
  std::string stunHost;  // empty: no STUN server, only this computer's own addresses
  std::uint16_t stunPort = 3478;
  std::string turnHost;  // empty: no relay
  std::uint16_t turnPort = 3478;
  std::string turnUser;
  std::string turnPassword;  // a secret: never written anywhere
};

class IceLink : public QObject, public NetLink {
  Q_OBJECT

 public:
  static constexpr std::size_t kReadChunk = QtNetLink::kReadChunk;
  // A peer that sends more than the game reads in this many bytes is flooding it: the link breaks.
  static constexpr std::size_t kMaxUnread = 1024 * 1024;
  static constexpr std::size_t kMaxUnsent = QtNetLink::kMaxUnsent;
  // Gathering asks the servers; beyond this the code goes out with what has come.
  static constexpr int kGatherTimeoutMs = 15000;
  // From the second paste: ICE gives up by itself well before this; the timer is the backstop.
  static constexpr int kMeetTimeoutMs = 40000;
  // The answering side, from its answer: the friend pastes it within about half a minute, while the
  // routers still hold the ports the first checks opened (measured: 20 s works, 45 s does not).
  static constexpr int kAnswerWaitMs = 60000;

  enum class Stage { Idle, Gathering, CodeReady, Meeting, Connected, Failed };

  // `inviting`: the player who creates the game (ICE's controlling side, and the host).
  IceLink(IceServers servers, bool inviting, QObject* parent = nullptr);
  ~IceLink() override;

  // Asks the servers for this computer's outside addresses; codeReady comes when they answered.
  void Gather();
  // The other side's code, read well: the checks begin.
  void Meet(const InternetCode& theirs);
  Stage CurrentStage() const { return stage_; }
  // Relayed: the chosen path goes through the TURN server.
  bool Relayed() const { return relayed_; }
  // The chosen pair, as "server-reflexive 203.0.113.2:60033 to server-reflexive 203.0.113.130:48524".
  const std::string& PathText() const { return pathText_; }
  // The relay was asked for an address and gave none (refused the user and password, or silent).
  bool RelayRefused() const { return relayRefused_; }

  // From here on, the game's events (the same as the TCP link's).
  void SetEvents(QtNetLink::Events events);
  void Resume();

  void Send(const std::string& text) override;
  // The inviting side is the host: its one peer is there already.
  bool Listen(std::uint16_t port) override;
  // The answering side has reached the host already: the host's "BE 1" starts its game.
  void Connect(const std::string& address, std::uint16_t port) override;

  // Called from libnice's callbacks.
  void OnGatheringDone();
  void OnStateChanged(unsigned state);
  void OnReceived(const char* bytes, unsigned size);
  void OnWritable();

 signals:
  void codeReady(const QString& code);
  void met();
  // One plain sentence, before or after the two met.
  void failed(const QString& sentence);

 private:
  void StartAgent();
  void Fail(const QString& sentence);
  void Flush();
  void Schedule();
  void Pump();

  IceServers servers_;
  bool inviting_;
  _NiceAgent* agent_ = nullptr;
  unsigned stream_ = 0;
  int lookups_ = 0;
  Stage stage_ = Stage::Idle;
  InternetCode mine_;
  QTimer gatherTimeout_;
  QTimer meetTimeout_;
  QTimer pump_;
  QtNetLink::Events events_;
  bool haveEvents_ = false;
  bool held_ = false;
  bool pendingAccept_ = false;
  bool pendingClose_ = false;
  bool relayed_ = false;
  bool relayRefused_ = false;
  std::string pathText_;
  std::string unread_;
  std::string unsent_;
};

// The path a failure took, as the player reads it.
QString IceFailureSentence(bool relayConfigured, bool relayRefused);

}  // namespace lv
