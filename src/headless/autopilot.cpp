/*
 * Steers plane 0 each tick. Live enemies and enemy lasers are gathered as boxes, an aim point is
 * chosen, and nine sideways offsets around it are scored for danger and distance. FlyAutopilot
 * sends the best x through the same mouse handlers a player uses and presses the button on even
 * ticks.
 */
#include "headless/autopilot.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "game/controls.h"
#include "game/game.h"

namespace lv {

namespace {

// A sprite's horizontal extent and top edge, held in 64 bits so that Left + Width cannot overflow.
struct Box {
  std::int64_t left, right, top;
};

// Inclusive on both sides: boxes whose edges only touch still count as overlapping.
bool Overlaps(const Box& b, std::int64_t left, std::int64_t right) {
  return b.right >= left && b.left <= right;
}

}  // namespace

std::int32_t AutopilotX(const World& w) {
  const Sprite& plane = *w.sprites[SpriteKind::Plane].Get(0);
  const std::int64_t planeBottom = std::int64_t{plane.Top()} + plane.Height();
  std::vector<Box> enemies;
  std::vector<Box> threats;
  const Box* target = nullptr;
  // Starts at slot 1 at the earliest, because SpawnNextEnemy increments enemyCount before it fills
  // a slot, so slot 0 never receives an enemy.
  for (std::int32_t s = std::max(1, w.firstLiveEnemy); s <= w.enemyCount && s < tuning::kEnemySlots; ++s) {
    const EnemySlot& e = w.enemies[static_cast<std::size_t>(s)];
    const Sprite* sprite = w.Resolve(e.sprite);
    if (sprite == nullptr || !e.alive || e.exploding || !sprite->Visible()) continue;
    enemies.push_back({sprite->Left(), std::int64_t{sprite->Left()} + sprite->Width(), sprite->Top()});
  }
  for (const LaserSlot& laser : w.lasers) {
    // Most of the many slots are idle: look at a sprite only for an enemy laser in flight.
    if (!laser.active || laser.velocity >= 0) continue;
    const Sprite* sprite = w.Resolve(laser.sprite);
    if (sprite == nullptr) continue;
    threats.push_back({sprite->Left(), std::int64_t{sprite->Left()} + sprite->Width(), sprite->Top()});
  }
  for (const Box& e : enemies) {
    if (e.top < planeBottom + 2500) threats.push_back(e);
    // The target is the enemy with the smallest top among those at least 3000 twips below the
    // plane's bottom. Example: an enemy at planeBottom+2000 is only a threat, and one at
    // planeBottom+4000 becomes the target.
    if (e.top >= planeBottom + 3000 && (target == nullptr || e.top < target->top)) target = &e;
  }
  // With no target, the plane aims to keep its current centre.
  const std::int64_t want =
      target != nullptr ? (target->left + target->right) / 2 : plane.Left() + plane.Width() / 2;
  std::int64_t best = want;
  std::int64_t bestScore = -1;
  // Offsets are tried in this order, and a later one wins only with a strictly lower score, so a
  // tie keeps the smaller shift.
  for (const std::int64_t dx : {0, 1200, -1200, 2400, -2400, 3600, -3600, 6000, -6000}) {
    const std::int64_t left = want + dx - plane.Width() / 2 - 150;
    const std::int64_t right = want + dx + plane.Width() / 2 + 150;
    // One point per 100 twips of shift. Leaving the screen adds 100000. Each threat that overlaps
    // the widened column and whose top lies between 500 above the screen and 5000 below the
    // plane's bottom adds 1000. Example: dx=1200 with no threats scores 12.
    std::int64_t score = std::abs(dx) / 100;
    if (left < 0 || right > w.screenWidth) score += 100000;
    for (const Box& t : threats) {
      if (t.top > -500 && t.top < planeBottom + 5000 && Overlaps(t, left, right)) score += 1000;
    }
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = want + dx;
    }
  }
  return static_cast<std::int32_t>(best);
}

void FlyAutopilot(Game& g, std::int64_t tick) {
  DeliverMouseMove(g, AutopilotX(g.w));
  // Presses only on even ticks, so the plane fires every other tick.
  if (tick % 2 == 0) DeliverMouseDown(g);
}

}  // namespace lv
