#pragma once
// Firing, hits and explosions.

#include <cstdint>

#include "base/basics.h"
#include "game/sprites.h"

namespace lv {

struct Game;

// Plane p (0 or 1) fires: one laser from its middle, three with the triple shot; the host's or the
// joining side's own plane announces it. Any other p does nothing.
void PlaneFires(Game& g, int p);
// The enemy in `slot` fires from its upper edge (kind 2 from both sides); the host announces it.
// A slot with no enemy fires nothing.
void EnemyFires(Game& g, int slot);
void FirePlayerLaser(Game& g, std::int32_t left, std::int32_t top);
void FireEnemyLaser(Game& g, std::int32_t left, std::int32_t top);
void SpawnLaser(Game& g, SpriteRef sprite, std::int32_t left, std::int32_t top, std::int16_t velocity);
// What a hit does to a plane, as ApplyHit and the "HIT" message take it.
inline constexpr int kHitStones = 0;
inline constexpr int kHitBlowsUp = 1;

// Stones the plane or blows it up, a stoned one always; in a network game the outcome goes to the
// other side for its own plane only.
void PlayerHit(Game& g, int p);
// Any outcome but kHitStones and kHitBlowsUp does nothing.
void ApplyHit(Game& g, int p, int outcome);
void PlayerExplode(Game& g, int p);
// True when the destruction ended the level (the interlude has begun); the tick then ends at once.
bool EnemyDestroyed(Game& g, int m);

}  // namespace lv
