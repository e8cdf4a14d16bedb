#include "game/announce.h"

#include "game/game.h"
#include "net/messages.h"

namespace lv {

namespace {

void Send(Game& g, const PeerMessage& message) {
  if (g.services.net != nullptr) {
    g.services.net->Send(WriteMessage(message));
  }
}

}  // namespace

void SendPosition(Game& g, std::int32_t left) { Send(g, {.kind = MessageKind::Position, .left = left}); }

void SendPlayerShot(Game& g, std::int32_t left) { Send(g, {.kind = MessageKind::PlayerShot, .left = left}); }

void SendEnemyShot(Game& g, int slot) { Send(g, {.kind = MessageKind::EnemyShot, .value = slot}); }

void SendSpawn(Game& g, int kind, std::int32_t left, int slot) {
  Send(g, {.kind = MessageKind::Spawn, .value = kind, .left = left, .slot = slot});
}

void SendHit(Game& g, int outcome) { Send(g, {.kind = MessageKind::Hit, .value = outcome}); }

void SendPlaneId(Game& g, int planeId) { Send(g, {.kind = MessageKind::PlaneId, .value = planeId}); }

}  // namespace lv
