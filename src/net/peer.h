#pragma once
// The two ends of a network game and the socket events that reach the game. The socket layer
// (platform/) calls the event functions on the UI thread, between ticks.

#include <cstddef>
#include <string_view>
#include <vector>

#include "net/messages.h"

namespace lv {

struct Game;

// What the game keeps of its connection.
struct PeerState {
  bool connected = false;  // host: a peer has been accepted; later requests change nothing
  // Read and not yet applied, because a tick, a level start or an earlier message held the clock.
  // Messages beyond kMaxWaitingMessages are dropped, so a flood during a held clock keeps memory bounded.
  std::vector<PeerMessage> waiting;
};

inline constexpr std::size_t kMaxWaitingMessages = std::size_t{1} << 16;

// Game start: the joining side connects to g.services.remoteAddress, the host listens. Either
// shows "Network error!" when it cannot begin (no link, or the port cannot be listened on).
void ConnectToHost(Game& g);
void ListenForPeer(Game& g);

// The host's link has accepted a peer: place the planes, send "BE 1", start the clock.
void PeerConnectionRequest(Game& g);
// Bytes have arrived from the peer, in order; TCP may have joined or split messages anywhere.
// Messages are applied at once unless a tick (or a box it opened) holds the clock; then they wait
// for ApplyWaitingPeerMessages.
void PeerDataArrival(Game& g, std::string_view bytes);
// The connection attempt or the connection failed: "Network error!".
void PeerError(Game& g);

// Applies the messages that waited for the clock to be released. The clock's driver calls it
// between ticks; it does nothing while the clock is held.
void ApplyWaitingPeerMessages(Game& g);

}  // namespace lv
