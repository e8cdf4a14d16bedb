#pragma once
// The two ends of a network game and the socket events that reach the game. The socket layer
// (platform/) calls the event functions on the UI thread, between ticks.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/services.h"
#include "net/messages.h"

namespace lv {

struct Game;

// What the game keeps of its connection.
struct PeerState {
  // Host: a peer has been accepted, and later requests change nothing. Joining side: "BE" has come.
  bool connected = false;
  // Why this side has no connection, in the player's words with the way out, for the battlefield;
  // empty while nothing went wrong. Set when the cause comes, kept until the program ends.
  std::string trouble;
  // The other player went away after the two sides had met: its program ended, or its computer
  // stopped answering. The game goes on alone; a line in the corner says so.
  bool left = false;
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
// The connection attempt or the connection failed: "Network error!", and why on the battlefield and
// in the program's notes. A connection that breaks after the two sides have met is the other player
// leaving (PeerClosed).
void PeerError(Game& g, LinkFailure why);
// The other side closed the connection. Not an error and never a box: a player who leaves is how a
// game ends. After the two have met, the game goes on alone and kPeerLeftLine says so in the corner;
// a joining side that the host closed before "BE" (it already has its player, or it ended) is told
// so in the middle of the battlefield.
void PeerClosed(Game& g);
inline constexpr char kPeerLeftLine[] = "The other player has left";

// Applies the messages that waited for the clock to be released. The clock's driver calls it
// between ticks; it does nothing while the clock is held.
void ApplyWaitingPeerMessages(Game& g);

}  // namespace lv
