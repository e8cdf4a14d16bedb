#include "net/peer.h"

namespace lv {

// Network play is not wired yet: the game window waits with its clock off, as it does while a
// peer has not connected.
void ConnectToHost(Game& /*g*/) {}
void ListenForPeer(Game& /*g*/) {}
void PeerConnectionRequest(Game& /*g*/) {}
void PeerDataArrival(Game& /*g*/, std::string_view /*bytes*/) {}
void PeerError(Game& /*g*/) {}

}  // namespace lv
