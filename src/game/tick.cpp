#include "game/tick.h"

#include <algorithm>
#include <cmath>

#include "game/announce.h"
#include "game/chatter.h"
#include "game/combat.h"
#include "game/game.h"
#include "game/laser_targets.h"
#include "game/roles.h"
#include "game/saturate.h"
#include "game/sound_gate.h"

namespace lv {

// "Step N" below is the step of that number in the list in tick.h.

namespace {

EnemySlot& Enemy(World& w, int j) { return w.enemies[static_cast<std::size_t>(j)]; }

// The last enemy slot in use, kept inside the table whatever enemyCount holds.
int LastEnemySlot(const World& w) { return std::min<int>(w.enemyCount, tuning::kEnemySlots - 1); }

// Steps 3 and 4: the return of an exploded plane and the wobble of a stoned one.
void UpdatePlane(World& w, int p) {
  PlayerState& player = w.players[static_cast<std::size_t>(p)];
  Sprite* plane = w.sprites[SpriteKind::Plane].Get(p);
  if (!player.alive && player.inGame) {
    player.deathCounter = Increment16(player.deathCounter);
    if (player.lives > 0) {
      // Slides down from above the screen: -760 at the first tick, 200 at the 25th.
      plane->SetTop(player.deathCounter * tuning::kPlaneReturnStep + tuning::kPlaneAboveScreenTop);
    }
    if (player.deathCounter == tuning::kPlaneExplosionVisibleTicks) {
      w.sprites[SpriteKind::PlaneExplosion].Get(p)->Hide();
    }
    if (player.deathCounter == tuning::kPlaneReturnTicks) {
      if (player.lives < 1) {
        player.inGame = false;
      } else {
        player.alive = true;
      }
    }
  }
  if (player.stoned) {
    // phase is a 32-bit float stepped in double, as the game always has; the swing goes right only.
    if (static_cast<double>(player.phase) >= tuning::kPi) {
      player.phase = 0;
    } else {
      const double offset =
          std::floor(std::sin(static_cast<double>(player.phase)) * tuning::kWobbleAmplitude);
      plane->SetLeft(w.baseLeft[static_cast<std::size_t>(p)] + static_cast<std::int32_t>(offset));
      player.phase = static_cast<float>(static_cast<double>(player.phase) + tuning::kWobbleStep);
    }
  }
}

// Step 7: the next enemy of the wave enters below the bottom edge.
void SpawnFromWave(Game& g) {
  World& w = g.w;
  const int n = w.enemyCount + 1;
  const WaveEntry& entry = w.wave[static_cast<std::size_t>(n)];
  const std::int32_t left = SpawnNextEnemy(w, entry.kind, entry.x, entry.speed);
  if (AnnouncesEnemies(w.mode)) {
    SendSpawn(g, entry.kind, left, n);
  }
}

// Step 8: finished enemies at the low end of the range give up their sprites.
void SweepFinishedEnemies(World& w) {
  int j = std::max(w.firstLiveEnemy, 0);
  const int last = LastEnemySlot(w);
  while (j <= last) {
    EnemySlot& e = Enemy(w, j);
    if (!e.finished) {
      break;
    }
    if (j > 0) {
      w.DestroySprite(e.sprite);
      if (e.exploding) {
        w.sprites[SpriteKind::EnemyExplosion].Destroy(j);
      }
    }
    ++j;
  }
  w.firstLiveEnemy = j;
}

// Steps 5 to 8, every 11th tick.
void SpawnBeat(Game& g) {
  World& w = g.w;
  if (g.chatter.active) {
    NextChatterLine(g);
  }
  w.ticksSinceSpawn = 0;
  if (SpawnsFromWave(w.mode) && w.enemyCount < tuning::kMaxEnemiesPerLevel) {
    SpawnFromWave(g);
  }
  SweepFinishedEnemies(w);
}

bool InPlaneColumn(std::int64_t centre, const Sprite& plane) {
  return centre > plane.Left() && centre < std::int64_t{plane.Left()} + plane.Width();
}

// Step 12, the part under a plane: a taunt, then maybe a shot.
void TauntAndFire(Game& g, int j) {
  // Taunts by a draw of 0..499; 100 starts a radio conversation, the other draws do nothing.
  constexpr struct {
    int draw;
    int sound;
  } kTaunts[] = {{98, kShootThemId}, {10, kEverSeenLevel2Id}, {20, kLensFlareId}};
  const int r = RandomBelow(g, 500);
  for (const auto& taunt : kTaunts) {
    if (r == taunt.draw) PlaySoundId(g, taunt.sound, false);
  }
  if (r == 100) {
    StartChatter(g);
  }
  if (g.w.enemyFire && RandomBelow(g, 10) == 5) {
    EnemyFires(g, j);
  }
}

// Steps 9 to 12 for enemy slot j.
void UpdateEnemy(Game& g, int j) {
  World& w = g.w;
  EnemySlot& e = Enemy(w, j);
  Sprite* s = w.Resolve(e.sprite);
  if (s != nullptr) {
    s->GlideTop(-e.speed, g.tickSerial);
  }
  if (!e.alive && !e.finished) {
    e.explosionCounter = Increment16(e.explosionCounter);
    if (e.explosionCounter >= tuning::kEnemyExplosionTicks) {
      if (Sprite* explosion = w.sprites[SpriteKind::EnemyExplosion].Get(j)) explosion->Hide();
      e.finished = true;
    }
  }
  if (s == nullptr || s->Top() >= w.windowHeight) {
    return;  // still below the window, or a slot without an enemy sprite
  }
  if (!e.shown) {
    s->Show();
    e.alive = true;
    e.shown = true;
  }
  if (s->Top() < 0) {
    // Left through the top edge; it stays alive until the sweep takes it.
    s->Hide();
    e.shown = false;
    e.finished = true;
  }
  const std::int64_t centre = RoundHalfEven(s->Left() + s->Width() / 2.0);
  for (int k = 0; k < 2; ++k) {
    const PlayerState& player = w.players[static_cast<std::size_t>(k)];
    const Sprite& plane = *w.sprites[SpriteKind::Plane].Get(k);
    if (e.alive && player.alive && InPlaneColumn(centre, plane)) {
      TauntAndFire(g, j);
    }
    if (s->Visible() && player.alive && std::int64_t{s->Top()} + s->Height() > plane.Top() &&
        s->Top() < std::int64_t{plane.Top()} + plane.Height() && InPlaneColumn(centre, plane)) {
      PlayerHit(g, k);  // the enemy is not harmed and hits again next tick while it overlaps
    }
  }
}

// Step 13. True when a kill ended the level, which ends the tick at once.
bool PlayerLaserHits(Game& g, LaserSlot& laser, const Sprite& sprite, LaserTargets& targets) {
  const std::span<LaserTarget> near = targets.Near(sprite.Left());
  std::size_t kept = 0;
  for (LaserTarget target : near) {
    if (!target.sprite->Visible()) {
      continue;  // destroyed earlier in this tick; dropped for the lasers still to come
    }
    if (LaserOverlapsEnemy(sprite, *target.sprite)) {
      EnemySlot& e = Enemy(g.w, target.slot);
      e.hitPoints = Decrement16(e.hitPoints);
      if (e.hitPoints == 0 && (EnemyDestroyed(g, target.slot) || g.ended)) {
        return true;
      }
      // The same laser position goes on to the enemies behind: one shot may hit several.
      if (Sprite* own = g.w.Resolve(laser.sprite)) own->Hide();
      laser.active = false;
    }
    if (target.sprite->Visible()) {
      near[kept++] = target;
    }
  }
  targets.Keep(sprite.Left(), kept);
  return false;
}

// Step 14: an enemy laser hits again at every tick while it lies in a plane's column above its
// lower edge.
void EnemyLaserHits(Game& g, const Sprite& laser) {
  World& w = g.w;
  for (int k = 0; k < 2; ++k) {
    const Sprite& plane = *w.sprites[SpriteKind::Plane].Get(k);
    if (w.players[static_cast<std::size_t>(k)].alive &&
        laser.Top() < std::int64_t{plane.Top()} + plane.Height() && plane.Left() < laser.Left() &&
        std::int64_t{plane.Left()} + plane.Width() > std::int64_t{laser.Left()} + laser.Width()) {
      PlayerHit(g, k);
    }
  }
}

// Step 15. A player laser that hit in step 13 still moves once.
void MoveLaser(Game& g, LaserSlot& laser, Sprite& sprite) {
  const bool down = laser.velocity >= 1;
  if (down ? sprite.Top() > g.w.screenHeight : sprite.Top() < 0) {
    laser.active = false;
    g.w.DestroySprite(laser.sprite);
  } else if (laser.velocity != 0) {
    sprite.GlideTop(laser.velocity, g.tickSerial);
  }
}

// Steps 13 to 15 for every flying laser, in slot order, until a kill ends the level.
void FlyLasers(Game& g, LaserTargets& targets) {
  World& w = g.w;
  targets.Build(w);
  for (LaserSlot& laser : w.lasers) {
    if (!laser.active) {
      continue;
    }
    Sprite* sprite = w.Resolve(laser.sprite);
    if (sprite == nullptr) {
      continue;  // every statement on a missing element is skipped
    }
    if (laser.velocity > 0 && PlayerLaserHits(g, laser, *sprite, targets)) {
      return;
    }
    if (laser.velocity < 0) {
      EnemyLaserHits(g, *sprite);
    }
    MoveLaser(g, laser, *sprite);
  }
}

}  // namespace

void MainTick(Game& g) { MainTick(g, g.laserTargets); }

void MainTick(Game& g, LaserTargets& targets) {
  if (g.ended) {
    return;
  }
  ++g.tickSerial;
  World& w = g.w;

  w.ticksSinceSpawn = Increment16(w.ticksSinceSpawn);
  SoundBusyCountdown(g);

  UpdatePlane(w, 0);
  UpdatePlane(w, 1);

  if (w.ticksSinceSpawn == tuning::kSpawnBeatTicks) {
    SpawnBeat(g);
  }

  // The first two enemies wait hidden below the screen until the third has spawned.
  if (w.enemyCount > 2) {
    const int last = LastEnemySlot(w);
    for (int j = std::max(w.firstLiveEnemy, 0); j <= last; ++j) {
      UpdateEnemy(g, j);
    }
  }

  FlyLasers(g, targets);
}

}  // namespace lv
