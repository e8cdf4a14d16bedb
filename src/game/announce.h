#pragma once
// The battle's messages to the other side of a network game. Each sends one message through
// g.services.net and does nothing when the game has no connection; the callers make the tests of
// when a message is due (network game, host) before calling.

#include <cstdint>

namespace lv {

struct Game;

void SendPosition(Game& g, std::int32_t left);                   // "FRIEND"
void SendPlayerShot(Game& g, std::int32_t left);                 // "PL_LSR"
void SendEnemyShot(Game& g, int slot);                           // "EN_LSR"
void SendSpawn(Game& g, int kind, std::int32_t left, int slot);  // "CREATE"
void SendHit(Game& g, int outcome);                              // "HIT"
void SendPlaneId(Game& g, int planeId);                          // "BE"

}  // namespace lv
