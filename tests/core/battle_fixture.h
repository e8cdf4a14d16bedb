#pragma once
// A started game for the battle's tests: the default level, a wave that keeps out of the planes'
// way, and enemies and lasers placed by hand where that shows a rule more clearly.

#include <gtest/gtest.h>

#include <vector>

#include "game/combat.h"
#include "game/tick.h"
#include "support/test_game.h"

namespace lv::test {

class SoundLog : public GameObserver {
 public:
  void SoundOffered(int id, bool /*forced*/, bool /*accepted*/) override { offered.push_back(id); }
  void InterludeBegun(int levelNumber) override { interludes.push_back(levelNumber); }
  std::vector<int> offered;
  std::vector<int> interludes;
};

// Far right of the 1920-pixel test screen, away from both planes' columns.
inline constexpr int kAsideLeft = 25000;

struct Battle : TestGame {
  explicit Battle(bool twoPlayers = false) {
    g.services.observer = &sounds;
    Push(std::vector<double>(3 * tuning::kWaveEntries, 0.0));  // the first wave
    Start(twoPlayers);
    EXPECT_EQ(rng.Left(), 0u) << "the game start drew more than the wave";
    for (WaveEntry& entry : g.w.wave) {
      entry = WaveEntry{0, kAsideLeft, 100};
    }
  }

  void Push(std::vector<double> draws) {
    for (double d : draws) rng.Push(d);
  }

  // An enemy of `kind` in the next slot, already on screen and alive at (left, top). It does not
  // move unless given a speed.
  int AddEnemy(int kind, int left, int top, int speed = 0) {
    World& w = g.w;
    w.enemyCount = static_cast<std::int16_t>(w.enemyCount + 1);
    const int n = w.enemyCount;
    SpawnEnemy(w, n, kind);
    EnemySlot& e = w.enemies[static_cast<std::size_t>(n)];
    Sprite& s = *w.Resolve(e.sprite);
    s.SetLeft(left);
    s.SetTop(top);
    s.Show();
    e.alive = e.shown = true;
    e.speed = static_cast<std::int16_t>(speed);
    return n;
  }
  // Two enemies far down at the right, so that the enemy step runs (it waits for a third).
  void AddBystanders() {
    AddEnemy(0, kAsideLeft, 14000);
    AddEnemy(0, kAsideLeft, 14000);
  }

  EnemySlot& Enemy(int slot) { return g.w.enemies[static_cast<std::size_t>(slot)]; }
  Sprite& EnemySprite(int slot) { return *g.w.Resolve(Enemy(slot).sprite); }
  LaserSlot& Laser(int slot) { return g.w.lasers[static_cast<std::size_t>(slot)]; }
  Sprite* LaserSprite(int slot) { return g.w.Resolve(Laser(slot).sprite); }
  Sprite& Plane(int p) { return *g.w.sprites[SpriteKind::Plane].Get(p); }
  PlayerState& Player(int p) { return g.w.players[static_cast<std::size_t>(p)]; }
  void Tick() { MainTick(g); }

  SoundLog sounds;
};

}  // namespace lv::test
