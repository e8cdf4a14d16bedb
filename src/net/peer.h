#pragma once
// The two ends of a network game: the joining side connects, the creating side listens.
// The connection itself (sockets, messages) is not part of the game yet; these are its hooks.

namespace lv {

struct Game;

void ConnectToHost(Game& g);
void ListenForPeer(Game& g);

}  // namespace lv
