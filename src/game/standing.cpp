#include "game/standing.h"

#include <algorithm>

#include "game/roles.h"

namespace lv {

bool PlaneIsOut(const World& w, int p) {
  if (p < 0 || p > 1) return false;
  const PlayerState& player = w.players[static_cast<std::size_t>(p)];
  if (p == 1 && PeerFliesPlane1(w.mode) && !player.inGame) {
    // The other side's plane: the joining side never sets its alive flag, so only its count tells,
    // which a "HIT" that blew it up took from the 0 it starts with below 0.
    return player.lives < 0;
  }
  return !player.alive && player.lives < 1;
}

int LivesShown(const World& w, int p) {
  if (p < 0 || p > 1 || PlaneIsOut(w, p)) return 0;
  return std::max<int>(1, w.players[static_cast<std::size_t>(p)].lives);
}

bool LocalGameOver(const World& w) {
  return RunsLevels(w.mode) && !w.players[0].inGame && !w.players[1].inGame;
}

bool LocalPlaneOutOfNetworkGame(const World& w) { return w.mode.networkGame && PlaneIsOut(w, 0); }

bool LevelCanNoLongerEnd(const World& w) {
  if (!RunsLevels(w.mode) || w.enemyCount < tuning::kMaxEnemiesPerLevel) return false;
  // The sweep at each spawn beat only moves firstLiveEnemy past finished slots; the rest are read.
  const int last = std::min<int>(w.enemyCount, tuning::kEnemySlots - 1);
  for (int j = std::max<int>(w.firstLiveEnemy, 1); j <= last; ++j) {
    if (!w.enemies[static_cast<std::size_t>(j)].finished) return false;
  }
  return true;
}

}  // namespace lv
