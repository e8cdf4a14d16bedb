// GLib's headers use "signals" as a name, which Qt's headers make a keyword: they come first.
#include <nice/agent.h>
#include <nice/debug.h>

#include "platform/ice_link.h"

#include <QDateTime>
#include <QHostAddress>
#include <QHostInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cstring>

namespace lv {
namespace {

// The single component of the one stream. Its id also takes part in each remote candidate's
// priority.
constexpr guint kComponent = 1;

// The GLib signal trampolines get the IceLink as user data. The destructor disconnects them by
// that same pointer.
IceLink* Self(gpointer data) { return static_cast<IceLink*>(data); }

void GatheringDone(NiceAgent*, guint, gpointer data) { Self(data)->OnGatheringDone(); }
void StateChanged(NiceAgent*, guint, guint, guint state, gpointer data) { Self(data)->OnStateChanged(state); }
void Writable(NiceAgent*, guint, guint, gpointer data) { Self(data)->OnWritable(); }
void Received(NiceAgent*, guint, guint, guint size, gchar* bytes, gpointer data) {
  Self(data)->OnReceived(bytes, size);
}

// Peer-reflexive falls to Host here, but OnGatheringDone skips those candidates before calling
// this.
IceAddress::Type CodeType(NiceCandidateType type) {
  switch (type) {
    case NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE:
      return IceAddress::Type::ServerReflexive;
    case NICE_CANDIDATE_TYPE_RELAYED:
      return IceAddress::Type::Relayed;
    default:
      return IceAddress::Type::Host;
  }
}

std::string TypeName(NiceCandidateType type) {
  switch (type) {
    case NICE_CANDIDATE_TYPE_HOST:
      return "host";
    case NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE:
      return "server-reflexive";
    case NICE_CANDIDATE_TYPE_PEER_REFLEXIVE:
      return "peer-reflexive";
    case NICE_CANDIDATE_TYPE_RELAYED:
      return "relayed";
  }
  // Reached only for a value outside the enum's listed cases.
  return "?";
}

// Gives "address:port" for the path description kept once the link is up.
std::string AddressText(const NiceAddress& address) {
  gchar text[NICE_ADDRESS_STRING_LEN];
  nice_address_to_string(&address, text);
  return std::string(text) + ":" + std::to_string(nice_address_get_port(&address));
}

// A candidate of the other side, as ICE wants it: the priority its type would have had there.
NiceCandidate* RemoteCandidate(const IceAddress& a, guint stream, int index) {
  // Both arrays are indexed by the IceAddress::Type value, so their order must follow that enum's.
  static constexpr NiceCandidateType kTypes[] = {NICE_CANDIDATE_TYPE_HOST, NICE_CANDIDATE_TYPE_SERVER_REFLEXIVE,
                                                 NICE_CANDIDATE_TYPE_RELAYED};
  // The usual ICE type preferences: host 126, server-reflexive 100, relayed 0.
  static constexpr guint32 kTypePreference[] = {126, 100, 0};
  const auto type = static_cast<int>(a.type);
  NiceCandidate* c = nice_candidate_new(kTypes[type]);
  c->transport = NICE_CANDIDATE_TRANSPORT_UDP;
  c->stream_id = stream;
  c->component_id = kComponent;
  if (a.v6) {
    nice_address_set_ipv6(&c->addr, a.bytes.data());
  } else {
    // The bytes are in network order, as OnGatheringDone copied them from s_addr, so bytes[0] is
    // the first octet.
    nice_address_set_ipv4(&c->addr, (guint32{a.bytes[0]} << 24) | (guint32{a.bytes[1]} << 16) |
                                        (guint32{a.bytes[2]} << 8) | a.bytes[3]);
  }
  nice_address_set_port(&c->addr, a.port);
  c->base_addr = c->addr;
  // A server-reflexive candidate at index 2 gets (100 << 24) | (65533 << 8) | 255 = 1694498303.
  // Among candidates of the same type, those listed earlier in the code rank higher.
  c->priority = (kTypePreference[type] << 24) | (guint32(65535 - index) << 8) | (256 - kComponent);
  // The foundation is the type digit followed by the index, for example "12", so no two candidates
  // of one code share a foundation.
  std::snprintf(c->foundation, NICE_CANDIDATE_MAX_FOUNDATION, "%d%d", type, index);
  return c;
}

}  // namespace

QString IceFailureSentence(bool relayConfigured, bool relayRefused) {
  if (relayRefused) {
    return QStringLiteral("No path was found to the other game, and the relay server gave no address: check "
                          "its address, user and password in the settings.");
  }
  if (relayConfigured) {
    return QStringLiteral("No path was found to the other game, not even through the relay server.");
  }
  return QStringLiteral("No path was found to the other game: a router between you lets nothing in. A relay "
                        "(TURN) server in the settings would carry the game.");
}

// gatherTimeout_ reuses OnGatheringDone, which fails with the lookup message if the agent was
// never started. meetTimeout_ fails only while still meeting. pump_ delivers the events later,
// from a zero-delay timer.
IceLink::IceLink(IceServers servers, bool inviting, QObject* parent)
    : QObject(parent), servers_(std::move(servers)), inviting_(inviting) {
  gatherTimeout_.setSingleShot(true);
  gatherTimeout_.setInterval(kGatherTimeoutMs);
  connect(&gatherTimeout_, &QTimer::timeout, this, [this] { OnGatheringDone(); });
  meetTimeout_.setSingleShot(true);
  meetTimeout_.setInterval(kMeetTimeoutMs);
  connect(&meetTimeout_, &QTimer::timeout, this, [this] {
    if (stage_ == Stage::Meeting) Fail(IceFailureSentence(!servers_.turnHost.empty(), relayRefused_));
  });
  pump_.setSingleShot(true);
  connect(&pump_, &QTimer::timeout, this, &IceLink::Pump);
}

// The handlers are disconnected and the receive callback is detached before the stream goes, so no
// libnice callback reaches an object being destroyed.
IceLink::~IceLink() {
  if (agent_ != nullptr) {
    g_signal_handlers_disconnect_by_data(agent_, this);
    if (stream_ != 0) {
      nice_agent_attach_recv(agent_, stream_, kComponent, g_main_context_default(), nullptr, nullptr);
      nice_agent_remove_stream(agent_, stream_);
    }
    g_object_unref(agent_);
  }
}

// Runs only once, from Idle. Host names that are not literal addresses are counted and looked up,
// and the agent starts when the last lookup ends. A lookup that finds nothing empties that
// server's host, so it is left out later.
void IceLink::Gather() {
  if (stage_ != Stage::Idle) return;
  stage_ = Stage::Gathering;
  gatherTimeout_.start();
  // libnice takes the servers' addresses only: names are looked up first, without waiting.
  for (std::string* host : {&servers_.stunHost, &servers_.turnHost}) {
    if (host->empty() || !QHostAddress(QString::fromStdString(*host)).isNull()) continue;
    ++lookups_;
    QHostInfo::lookupHost(QString::fromStdString(*host), this, [this, host](const QHostInfo& info) {
      const auto found = info.addresses();
      *host = found.isEmpty() ? std::string() : found.front().toString().toStdString();
      // If the gather timeout already failed the link, the stage is no longer Gathering and the
      // agent is not started.
      if (--lookups_ == 0 && stage_ == Stage::Gathering) StartAgent();
    });
  }
  // Starts at once when every host was a literal address or empty.
  if (lookups_ == 0) StartAgent();
}

void IceLink::StartAgent() {
  // libnice's debug lines, which G_MESSAGES_DEBUG or NICE_DEBUG would switch on, name the relay's
  // password in the clear: they stay off whatever the environment says.
  nice_debug_disable(TRUE);
  // RELIABLE gives a reliable byte stream over the UDP path. CONSENT_FRESHNESS turns a peer that
  // stops answering into a FAILED component, which OnStateChanged handles.
  agent_ = nice_agent_new_full(g_main_context_default(), NICE_COMPATIBILITY_RFC5245,
                               static_cast<NiceAgentOption>(NICE_AGENT_OPTION_RELIABLE |
                                                            NICE_AGENT_OPTION_CONSENT_FRESHNESS));
  // The game asks the router for its own mappings, and only when the player wants them.
  g_object_set(agent_, "upnp", FALSE, "ice-tcp", FALSE, "controlling-mode", inviting_ ? TRUE : FALSE, nullptr);
  // A STUN server that is also the relay is not asked on its own: the relay's answer to the
  // allocation names this computer's outside address too.
  const bool stunIsRelay = servers_.stunHost == servers_.turnHost && servers_.stunPort == servers_.turnPort;
  if (!servers_.stunHost.empty() && !stunIsRelay) {
    g_object_set(agent_, "stun-server", servers_.stunHost.c_str(), "stun-server-port", guint{servers_.stunPort},
                 nullptr);
  }
  g_signal_connect(agent_, "candidate-gathering-done", G_CALLBACK(GatheringDone), this);
  g_signal_connect(agent_, "component-state-changed", G_CALLBACK(StateChanged), this);
  g_signal_connect(agent_, "reliable-transport-writable", G_CALLBACK(Writable), this);
  // The stream has one component, kComponent.
  stream_ = nice_agent_add_stream(agent_, 1);
  if (!servers_.turnHost.empty()) {
    nice_agent_set_relay_info(agent_, stream_, kComponent, servers_.turnHost.c_str(), servers_.turnPort,
                              servers_.turnUser.c_str(), servers_.turnPassword.c_str(), NICE_RELAY_TYPE_TURN_UDP);
  }
  QRandomGenerator& random = *QRandomGenerator::system();
  // The random credentials travel in this side's code as raw bytes, and IceText turns them into
  // the text libnice takes.
  for (auto& b : mine_.ufrag) b = static_cast<std::uint8_t>(random.bounded(256));
  for (auto& b : mine_.password) b = static_cast<std::uint8_t>(random.bounded(256));
  const std::string ufrag = IceText(mine_.ufrag.data(), mine_.ufrag.size());
  const std::string password = IceText(mine_.password.data(), mine_.password.size());
  nice_agent_set_local_credentials(agent_, stream_, ufrag.c_str(), password.c_str());
  nice_agent_attach_recv(agent_, stream_, kComponent, g_main_context_default(), Received, this);
  if (!nice_agent_gather_candidates(agent_, stream_)) Fail(QStringLiteral("This computer has no network to play on."));
}

void IceLink::OnGatheringDone() {
  // Reached again from the timer after the signal, or the other way round, and then ignored. With
  // no agent yet while still gathering, the timeout means the name lookups never finished.
  if (stage_ != Stage::Gathering || agent_ == nullptr) {
    if (stage_ == Stage::Gathering) Fail(QStringLiteral("The STUN and TURN servers' names could not be looked up."));
    return;
  }
  gatherTimeout_.stop();
  mine_.kind = inviting_ ? InternetCode::Kind::Invitation : InternetCode::Kind::Answer;
  mine_.expiresMinute = CodeMinute(QDateTime::currentSecsSinceEpoch()) + kCodeLifetimeMinutes;
  mine_.candidates.clear();
  bool relayed = false;
  GSList* list = nice_agent_get_local_candidates(agent_, stream_, kComponent);
  for (GSList* item = list; item != nullptr; item = item->next) {
    const auto* c = static_cast<NiceCandidate*>(item->data);
    // TCP candidates and peer-reflexive ones are not written into the code; only UDP host,
    // server-reflexive and relayed addresses go in.
    if (c->transport != NICE_CANDIDATE_TRANSPORT_UDP || c->type == NICE_CANDIDATE_TYPE_PEER_REFLEXIVE) continue;
    IceAddress a;
    a.type = CodeType(c->type);
    a.v6 = nice_address_ip_version(&c->addr) == 6;
    // Link-local IPv6 needs an interface name the other computer cannot know.
    if (a.v6 && c->addr.s.ip6.sin6_addr.s6_addr[0] == 0xfe && (c->addr.s.ip6.sin6_addr.s6_addr[1] & 0xc0) == 0x80) {
      continue;
    }
    if (a.v6) {
      std::memcpy(a.bytes.data(), c->addr.s.ip6.sin6_addr.s6_addr, 16);
    } else {
      std::memcpy(a.bytes.data(), &c->addr.s.ip4.sin_addr.s_addr, 4);
    }
    a.port = static_cast<std::uint16_t>(nice_address_get_port(&c->addr));
    relayed = relayed || a.type == IceAddress::Type::Relayed;
    mine_.candidates.push_back(a);
  }
  g_slist_free_full(list, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
  // A relay was configured, yet it gave no relayed address; the failure sentence then points at
  // its settings.
  relayRefused_ = !servers_.turnHost.empty() && !relayed;
  if (mine_.candidates.empty()) {
    Fail(QStringLiteral("This computer has no network address to play on."));
    return;
  }
  stage_ = Stage::CodeReady;
  emit codeReady(QString::fromStdString(WriteInternetCode(mine_)));
}

void IceLink::Meet(const InternetCode& theirs) {
  if (stage_ != Stage::CodeReady) return;
  stage_ = Stage::Meeting;
  const std::string ufrag = IceText(theirs.ufrag.data(), theirs.ufrag.size());
  const std::string password = IceText(theirs.password.data(), theirs.password.size());
  nice_agent_set_remote_credentials(agent_, stream_, ufrag.c_str(), password.c_str());
  GSList* list = nullptr;
  int index = 0;
  // The running index sets each candidate's priority rank and foundation in RemoteCandidate.
  for (const IceAddress& a : theirs.candidates) list = g_slist_append(list, RemoteCandidate(a, stream_, index++));
  const int added = nice_agent_set_remote_candidates(agent_, stream_, kComponent, list);
  g_slist_free_full(list, reinterpret_cast<GDestroyNotify>(&nice_candidate_free));
  // The inviting side waits kMeetTimeoutMs, the answering side kAnswerWaitMs; the comment in
  // OnStateChanged gives why the answering side waits.
  meetTimeout_.start(inviting_ ? kMeetTimeoutMs : kAnswerWaitMs);
  // Fail stops the timer just started, so no second failure follows.
  if (added <= 0) Fail(QStringLiteral("The other game's addresses cannot be reached from this computer."));
}

void IceLink::OnStateChanged(unsigned state) {
  if (state == NICE_COMPONENT_STATE_READY && stage_ == Stage::Meeting) {
    meetTimeout_.stop();
    stage_ = Stage::Connected;
    NiceCandidate* local = nullptr;
    NiceCandidate* remote = nullptr;
    if (nice_agent_get_selected_pair(agent_, stream_, kComponent, &local, &remote)) {
      // The path counts as relayed when either end of the chosen pair is a relay.
      relayed_ = local->type == NICE_CANDIDATE_TYPE_RELAYED || remote->type == NICE_CANDIDATE_TYPE_RELAYED;
      pathText_ = TypeName(local->type) + " " + AddressText(local->addr) + " to " + TypeName(remote->type) + " " +
                  AddressText(remote->addr);
    }
    emit met();
  } else if (state == NICE_COMPONENT_STATE_FAILED) {
    // The close is not sent at once: Pump reports it only after every byte already received has
    // been delivered.
    if (stage_ == Stage::Connected) {
      // Consent lost: the other game stopped answering.
      pendingClose_ = true;
      stage_ = Stage::Failed;
      Schedule();
    } else if (stage_ == Stage::Meeting && inviting_) {
      Fail(IceFailureSentence(!servers_.turnHost.empty(), relayRefused_));
    }
    // The answering side begins its checks when its answer is made, and they run out (some 9 s)
    // before a friend may have pasted it; when the inviting side's checks come, libnice answers
    // them and the failed pairs come back to life, as long as the routers still hold the ports
    // those first checks opened (some 30 s). kAnswerWaitMs ends the wait there.
  }
}

// Only the first failure is reported; later calls do nothing.
void IceLink::Fail(const QString& sentence) {
  if (stage_ == Stage::Failed) return;
  stage_ = Stage::Failed;
  gatherTimeout_.stop();
  meetTimeout_.stop();
  emit failed(sentence);
}

// Until events are set, Pump does nothing, so received bytes and requests wait in the queues.
void IceLink::SetEvents(QtNetLink::Events events) {
  events_ = std::move(events);
  haveEvents_ = true;
  Schedule();
}

void IceLink::OnReceived(const char* bytes, unsigned size) {
  // Past kMaxUnread, what is queued is dropped, a close is queued, and receiving is detached so
  // nothing more arrives.
  if (unread_.size() + size > kMaxUnread) {
    // Flooded: the game cannot keep up with this peer.
    unread_.clear();
    pendingClose_ = true;
    stage_ = Stage::Failed;
    nice_agent_attach_recv(agent_, stream_, kComponent, g_main_context_default(), nullptr, nullptr);
  } else {
    unread_.append(bytes, size);
  }
  Schedule();
}

void IceLink::Send(const std::string& text) {
  if (stage_ != Stage::Connected) return;
  // Text that would pass kMaxUnsent is dropped without notice.
  if (unsent_.size() + text.size() > kMaxUnsent) return;  // a peer that does not read
  unsent_ += text;
  Flush();
}

void IceLink::OnWritable() { Flush(); }

// nice_agent_send may take only part of the buffer; the rest stays queued for the next writable
// signal.
void IceLink::Flush() {
  while (!unsent_.empty() && stage_ == Stage::Connected) {
    const gint sent = nice_agent_send(agent_, stream_, kComponent, static_cast<guint>(unsent_.size()), unsent_.data());
    if (sent <= 0) return;  // the stream is full for now; "writable" comes when it is not
    unsent_.erase(0, static_cast<std::size_t>(sent));
  }
}

// No port is opened: the ICE link already exists, so listening only reports a connection request
// on the next pump.
bool IceLink::Listen(std::uint16_t) {
  pendingAccept_ = true;
  Schedule();
  return true;
}

void IceLink::Connect(const std::string&, std::uint16_t) {}

void IceLink::Schedule() {
  // Many calls before the timer fires lead to one pump.
  if (!pump_.isActive()) pump_.start(0);
}

// While events_.busy answers true, delivery stops until Resume. Each pump hands over at most
// kReadChunk bytes and schedules itself again for the rest. A close waits until the queue is
// empty.
void IceLink::Pump() {
  if (!haveEvents_) return;
  if (events_.busy && events_.busy()) {
    held_ = true;
    return;
  }
  if (pendingAccept_) {
    pendingAccept_ = false;
    if (events_.connectionRequest) events_.connectionRequest();
  }
  if (!unread_.empty()) {
    const std::size_t size = std::min(unread_.size(), kReadChunk);
    const std::string piece = unread_.substr(0, size);
    unread_.erase(0, size);
    if (events_.dataArrival) events_.dataArrival(piece);
    if (!unread_.empty()) Schedule();
  }
  if (pendingClose_ && unread_.empty()) {
    pendingClose_ = false;
    if (events_.closed) events_.closed();
  }
}

// Only a pump held back by busy is scheduled again.
void IceLink::Resume() {
  if (held_) {
    held_ = false;
    Schedule();
  }
}

}  // namespace lv
