#pragma once
// Firing, hits and explosions.

#include <cstdint>

#include "base/basics.h"
#include "game/sprites.h"

namespace lv {

struct Game;

inline constexpr int kEnemyShooter = 2;

// shooter 0 or 1: that plane fires; 2: the enemy in enemySlot fires; anything else does nothing.
void Fire(Game& g, int shooter, int enemySlot);
void FirePlayerLaser(Game& g, std::int32_t left, std::int32_t top);
void FireEnemyLaser(Game& g, std::int32_t left, std::int32_t top);
void SpawnLaser(Game& g, SpriteRef sprite, std::int32_t left, std::int32_t top, std::int16_t velocity);
void PlayerHit(Game& g, int p);
void ApplyHit(Game& g, int p, int outcome);
void PlayerExplode(Game& g, int p);
// True when the destruction ended the level (the interlude has begun); the tick then ends at once.
bool EnemyDestroyed(Game& g, int m);

}  // namespace lv
