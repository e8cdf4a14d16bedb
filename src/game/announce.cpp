#include "game/announce.h"

#include <string>

#include "game/game.h"
#include "game/numbers.h"

namespace lv {

namespace {

void Send(Game& g, const std::string& text) {
  if (g.services.net != nullptr) {
    g.services.net->Send(text);
  }
}

}  // namespace

void SendPosition(Game& g, std::int32_t left) { Send(g, "FRIEND " + NumberText(left)); }

void SendPlayerShot(Game& g, std::int32_t left) { Send(g, "PL_LSR " + NumberText(left)); }

void SendEnemyShot(Game& g, int slot) { Send(g, "EN_LSR " + NumberText(slot)); }

void SendSpawn(Game& g, int kind, std::int32_t left, int slot) {
  Send(g, "CREATE " + NumberText(kind) + "," + NumberText(left) + "#" + NumberText(slot));
}

void SendHit(Game& g, int outcome) { Send(g, "HIT " + NumberText(outcome)); }

}  // namespace lv
