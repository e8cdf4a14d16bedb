#include "game/combat.h"

#include "game/announce.h"
#include "game/game.h"
#include "game/roles.h"
#include "game/saturate.h"
#include "game/script.h"
#include "game/sound_gate.h"

namespace lv {

namespace {

bool IsPlane(int p) { return p == 0 || p == 1; }
bool IsEnemySlot(int m) { return m >= 0 && m < tuning::kEnemySlots; }

std::int32_t Round32(double value) { return static_cast<std::int32_t>(RoundHalfEven(value)); }

// Advances laserCursor as a shot does: past 15999 it wraps to 0, so slot 16000 is followed by 0.
void AdvanceLaserCursor(World& w) {
  w.laserCursor = w.laserCursor > tuning::kLaserSlots - 2 ? std::int16_t{0}
                                                          : static_cast<std::int16_t>(w.laserCursor + 1);
}

void FireLaser(Game& g, SpriteKind array, std::int32_t left, std::int32_t top, std::int16_t velocity) {
  World& w = g.w;
  AdvanceLaserCursor(w);
  if (w.ArrayOf(array)->Create(w.laserCursor) == nullptr) {
    return;
  }
  SpawnLaser(g, SpriteRef{array, w.laserCursor}, left, top, velocity);
}

}  // namespace

void PlaneFires(Game& g, int p) {
  if (!IsPlane(p)) return;
  World& w = g.w;
  const Sprite* plane = w.sprites[SpriteKind::Plane].Get(p);
  const std::int32_t top = plane->Top() + plane->Height();  // the plane's lower edge
  FirePlayerLaser(g, Round32(plane->Left() + plane->Width() / 2.0), top);
  if (w.tripleShot) {
    FirePlayerLaser(g, plane->Left(), top);
    FirePlayerLaser(g, plane->Left() + plane->Width(), top);
  }
  if (PeerFliesPlane1(w.mode) && p == 0) {
    SendPlayerShot(g, w.sprites[SpriteKind::Plane].Get(0)->Left());
  }
}

void EnemyFires(Game& g, int j) {
  World& w = g.w;
  if (!IsEnemySlot(j)) {
    return;
  }
  const EnemySlot& slot = w.enemies[static_cast<std::size_t>(j)];
  const Sprite* e = w.Resolve(slot.sprite);
  if (e == nullptr) {
    return;  // no enemy there on this side: no shot and nothing to announce
  }
  const std::int32_t top = e->Top();  // the enemy's upper edge
  if (slot.kind == 2) {
    FireEnemyLaser(g, e->Left(), top);
    FireEnemyLaser(g, e->Left() + e->Width(), top);
  } else {
    FireEnemyLaser(g, Round32(e->Left() + e->Width() / 2.0), top);
  }
  if (AnnouncesEnemies(w.mode)) {
    SendEnemyShot(g, j);
  }
}

void FirePlayerLaser(Game& g, std::int32_t left, std::int32_t top) {
  FireLaser(g, SpriteKind::PlayerLaser, left, top, tuning::kPlayerLaserVelocity);
}

void FireEnemyLaser(Game& g, std::int32_t left, std::int32_t top) {
  FireLaser(g, SpriteKind::EnemyLaser, left, top, tuning::kEnemyLaserVelocity);
}

void SpawnLaser(Game& g, SpriteRef sprite, std::int32_t left, std::int32_t top, std::int16_t velocity) {
  World& w = g.w;
  if (Sprite* s = w.Resolve(sprite)) {
    // The laser's left edge is at `left`; it is not centred on it.
    s->SetLeft(left);
    s->SetTop(top);
    s->Show();
  }
  if (w.laserCursor < 0 || w.laserCursor >= tuning::kLaserSlots) {
    return;
  }
  LaserSlot& slot = w.lasers[static_cast<std::size_t>(w.laserCursor)];
  if (slot.sprite.kind != sprite.kind && slot.sprite.IsSet()) {
    // The slot's last laser, of the other array, goes with the slot: still flying after 16001
    // shots it would otherwise stay on the screen for good, as no slot refers to it any more.
    w.DestroySprite(slot.sprite);
  }
  slot.sprite = sprite;
  slot.active = true;
  slot.velocity = velocity;
}

void PlayerHit(Game& g, int p) {
  World& w = g.w;
  if (!IsPlane(p)) {
    return;
  }
  const bool network = PeerFliesPlane1(w.mode);
  if (network && p == 1) {
    return;  // the other side decides what a hit does to its own plane
  }
  // A stoned plane always explodes, with no draw. The other side is told that too: left untold,
  // it would show the plane wobbling on for the rest of the game while its owner is out.
  const int outcome = w.players[static_cast<std::size_t>(p)].stoned ? kHitBlowsUp : RandomBelow(g, 2);
  ApplyHit(g, p, outcome);
  if (network) {
    SendHit(g, outcome);
  }
}

void ApplyHit(Game& g, int p, int outcome) {
  World& w = g.w;
  if (!IsPlane(p)) {
    return;
  }
  if (outcome == kHitStones) {
    // phase keeps its value: a second stoning goes on from where the last wobble stopped.
    w.players[static_cast<std::size_t>(p)].stoned = true;
    w.baseLeft[static_cast<std::size_t>(p)] = w.sprites[SpriteKind::Plane].Get(p)->Left();
  } else if (outcome == kHitBlowsUp) {
    PlayerExplode(g, p);
  }
}

void PlayerExplode(Game& g, int p) {
  World& w = g.w;
  if (!IsPlane(p)) {
    return;
  }
  PlayerState& player = w.players[static_cast<std::size_t>(p)];
  player.stoned = false;
  player.alive = false;
  player.lives = Decrement16(player.lives);
  player.deathCounter = 0;
  if (p == 1 && PeerFliesPlane1(w.mode)) {
    // Nothing else brings the other side's plane into the game, and without its countdown its
    // explosion would stay on the screen for good; the countdown takes it out as it does a local
    // plane on its last life.
    player.inGame = true;
  }

  // The window draws plane explosions behind every other sprite.
  Sprite* plane = w.sprites[SpriteKind::Plane].Get(p);
  Sprite* explosion = w.sprites[SpriteKind::PlaneExplosion].Get(p);
  explosion->SetLeft(plane->Left());
  explosion->SetTop(plane->Top());
  explosion->Show();
  if (player.lives != 0) {
    plane->SetTop(tuning::kPlaneAboveScreenTop);  // the tick slides it back in from here
  } else {
    plane->Hide();
  }
  PlaySoundId(g, kArgh1Id + RandomBelow(g, kArghCries), false);
}

bool EnemyDestroyed(Game& g, int m) {
  World& w = g.w;
  if (!IsEnemySlot(m)) {
    return false;
  }
  // Kill sounds by a draw of 0..19; the other draws play nothing.
  constexpr struct {
    int draw;
    int sound;
  } kKillSounds[] = {
      {0, kGotThemId}, {4, kDieId}, {8, kSaveUsId}, {12, kDeadMeatId}, {16, kWifeAndChildrenId}};
  const int a = RandomBelow(g, 20);
  for (const auto& kill : kKillSounds) {
    if (a == kill.draw) PlaySoundId(g, kill.sound, false);
  }
  if (RunKillTriggers(g)) {
    return true;  // the interlude has begun and cleared the board: no explosion
  }
  if (m > 0) {
    w.sprites[SpriteKind::EnemyExplosion].Create(m);
  }
  EnemySlot& slot = w.enemies[static_cast<std::size_t>(m)];
  slot.explosionCounter = 0;
  slot.alive = false;
  slot.exploding = true;
  Sprite* e = w.Resolve(slot.sprite);
  if (e != nullptr) {
    e->Hide();
  }
  Sprite* explosion = w.sprites[SpriteKind::EnemyExplosion].Get(m);
  if (e != nullptr && explosion != nullptr) {
    // Centred by the kind-0 enemy's half size whatever the kind, as the game always has.
    explosion->SetLeft(Round32(e->Left() - static_cast<double>(w.enemyHalfWidth)));
    explosion->SetTop(e->Top() - w.enemyHalfHeight);
    explosion->Show();
  }
  return false;
}

}  // namespace lv
