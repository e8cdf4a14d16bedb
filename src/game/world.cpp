#include "game/world.h"

#include "game/random.h"

namespace lv {

namespace {

Sprite Placed(int left, int top, int width, int height, bool visible) {
  Sprite s(width, height);
  s.SetLeft(left);
  s.SetTop(top);
  s.SetVisible(visible);
  return s;
}

}  // namespace

World::World() : lasers(tuning::kLaserSlots), enemies(tuning::kEnemySlots), wave(tuning::kWaveEntries) {
  // Both planes and both plane explosions exist from the start: plane 0 shown at its design place,
  // plane 1 hidden at its own.
  SpriteArray& planes = sprites[SpriteKind::Plane];
  *planes.Get(0) =
      Placed(tuning::kPlane0Left, tuning::kPlaneTop, tuning::kPlane0Width, tuning::kPlane0Height, true);
  *planes.Create(1) =
      Placed(tuning::kPlane1Left, tuning::kPlaneTop, tuning::kPlane1Width, tuning::kPlane1Height, false);
  sprites[SpriteKind::PlaneExplosion].Create(1);
}

SpriteArray* World::ArrayOf(SpriteKind kind) { return kind == SpriteKind::None ? nullptr : &sprites[kind]; }

Sprite* World::Resolve(const SpriteRef& ref) {
  SpriteArray* array = ArrayOf(ref.kind);
  return array ? array->Get(ref.index) : nullptr;
}

const Sprite* World::Resolve(const SpriteRef& ref) const { return const_cast<World*>(this)->Resolve(ref); }

void World::DestroySprite(const SpriteRef& ref) {
  if (SpriteArray* array = ArrayOf(ref.kind)) {
    array->Destroy(ref.index);
  }
}

void InitHitPoints(World& w) {
  for (int k = 0; k < tuning::kEnemyKinds; ++k) {
    w.hitPointTable[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(tuning::kHitPoints[k]);
  }
}

void BuildWave(World& w, Random& rng) {
  for (auto& entry : w.wave) {
    const double r1 = rng.Next();
    const double r2 = rng.Next();
    const double r3 = rng.Next();
    entry.kind = static_cast<std::int16_t>(FloorToInt(r1 * w.enemyKinds));
    entry.x = static_cast<std::int32_t>(FloorToInt(r2 * w.largestSpawnX));
    entry.speed =
        static_cast<std::int16_t>(FloorToInt(tuning::kWaveSpeedBase + r3 * tuning::kWaveSpeedRange));
  }
}

void SpawnEnemy(World& w, int slot, int kind) {
  if (slot < 0 || slot >= tuning::kEnemySlots) {
    return;
  }
  EnemySlot& e = w.enemies[static_cast<std::size_t>(slot)];
  e.kind = static_cast<std::int16_t>(kind);
  const SpriteKind spriteKind = EnemySpriteKind(kind);
  if (spriteKind == SpriteKind::None) {
    e.hitPoints = 0;
    e.sprite = SpriteRef{};
    return;
  }
  e.hitPoints = w.hitPointTable[static_cast<std::size_t>(kind)];
  SpriteArray* array = w.ArrayOf(spriteKind);
  // An element index outside the array leaves the slot with no sprite rather than its old one.
  e.sprite = array->Create(w.enemyCount) != nullptr ? SpriteRef{spriteKind, w.enemyCount} : SpriteRef{};
}

std::int32_t SpawnNextEnemy(World& w, int kind, std::int32_t left, std::int16_t speed) {
  w.enemyCount = static_cast<std::int16_t>(w.enemyCount + 1);
  const int n = w.enemyCount;
  if (n < 0 || n >= tuning::kEnemySlots) {
    return left;
  }
  EnemySlot& e = w.enemies[static_cast<std::size_t>(n)];
  // A slot is reused level after level; what its last enemy left behind must not carry over,
  // or a stale count could finish the new enemy in mid-flight.
  e.alive = false;
  e.explosionCounter = 0;
  SpawnEnemy(w, n, kind);
  std::int32_t placed = left;
  if (Sprite* s = w.Resolve(e.sprite)) {
    s->SetTop(w.screenHeight);
    s->SetLeft(left);
    placed = s->Left();
  }
  e.speed = speed;
  return placed;
}

}  // namespace lv
