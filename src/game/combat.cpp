#include "game/combat.h"

#include "game/game.h"

namespace lv {

void Fire(Game&, int, int) {}
void FirePlayerLaser(Game&, std::int32_t, std::int32_t) {}
void FireEnemyLaser(Game&, std::int32_t, std::int32_t) {}
void SpawnLaser(Game&, SpriteRef, std::int32_t, std::int32_t, std::int16_t) {}
void PlayerHit(Game&, int) {}
void ApplyHit(Game&, int, int) {}
void PlayerExplode(Game&, int) {}
bool EnemyDestroyed(Game&, int) { return false; }

}  // namespace lv
