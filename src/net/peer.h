#pragma once
// The two ends of a network game and the socket events that reach the game. The socket layer
// (platform/) calls the event functions on the UI thread, between ticks.

#include <string_view>

namespace lv {

struct Game;

// Game start: the joining side connects to g.services.remoteAddress, the host listens.
void ConnectToHost(Game& g);
void ListenForPeer(Game& g);

// The host's link has accepted a peer: place the planes, send "BE 1", start the clock.
void PeerConnectionRequest(Game& g);
// Bytes have arrived from the peer, in order; TCP may have joined or split messages anywhere.
void PeerDataArrival(Game& g, std::string_view bytes);
// The connection attempt or the connection failed: "Network error!".
void PeerError(Game& g);

}  // namespace lv
