#include "game/combat.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/controls.h"
#include "headless/headless.h"
#include "support/data_file_builder.h"

namespace lv::test {
namespace {

// Kind 0 (750 wide, 1 hit point) and kind 1 (1050 wide, 2 hit points) overlap; a laser at 1300
// lies inside both. One laser hits both in one tick; the destroyed one is hidden at once, so a
// second laser at the same place only finds the other.
TEST(Combat, OneLaserHitsEveryOverlappingEnemyAndADestroyedOneIsHiddenAtOnce) {
  Battle b;
  const int small = b.AddEnemy(0, 1000, 5000);
  const int big = b.AddEnemy(1, 1000, 5200);
  FirePlayerLaser(b.g, 1300, 5000);
  FirePlayerLaser(b.g, 1300, 5000);
  b.Push({0.05, 0.05});  // kill sounds of both destructions: none

  b.Tick();
  EXPECT_EQ(b.Enemy(small).hitPoints, 0);
  EXPECT_FALSE(b.EnemySprite(small).Visible());
  EXPECT_EQ(b.Enemy(big).hitPoints, 0) << "hit once by each laser";
  EXPECT_EQ(b.g.w.killCount, 2);
  for (int slot : {1, 2}) {
    EXPECT_EQ(b.Laser(slot).active, false);
    EXPECT_FALSE(b.LaserSprite(slot)->Visible());
    EXPECT_EQ(b.LaserSprite(slot)->Top(), 5450) << "a laser that hit still moves once";
  }
  const Sprite& explosion = *b.g.w.sprites[SpriteKind::EnemyExplosion].Get(small);
  EXPECT_TRUE(explosion.Visible());
  EXPECT_EQ(explosion.Left(), 1000 - 375);
  EXPECT_EQ(explosion.Top(), 5000 - 495);
  EXPECT_EQ(b.Enemy(small).exploding, true);
  EXPECT_EQ(b.Enemy(small).alive, false);
}

struct TripleShotCase {
  const char* name;
  int kind;
  int enemyLeft;
  int hitPointsAfter;
};

// The plane at 1000 fires lasers at 1450, 1000 and 1900; a hit needs the whole laser strictly
// inside the enemy's width.
TEST(Combat, TripleShotHitsOnlyWithTheLasersInsideTheEnemy) {
  const TripleShotCase cases[] = {
      {"3 hit points, right laser outside", 2, 999, 1},
      {"3 hit points, left edge not inside", 2, 1000, 2},
      {"6 hit points, all three inside", 3, 990, 3},
  };
  for (const TripleShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.g.w.tripleShot = true;
    b.Plane(0).SetLeft(1000);
    const int enemy = b.AddEnemy(c.kind, c.enemyLeft, 1500);
    PlaneFires(b.g, 0);
    b.Tick();
    EXPECT_EQ(b.Enemy(enemy).hitPoints, c.hitPointsAfter);
    EXPECT_TRUE(b.EnemySprite(enemy).Visible());
  }
}

TEST(Combat, EnemyWithThreeHitPointsNeedsThreeSeparateHits) {
  Battle b;
  const int enemy = b.AddEnemy(2, 1000, 5000);
  for (int hits = 1; hits <= 3; ++hits) {
    FirePlayerLaser(b.g, 1400, 4800);
    if (hits == 3) b.Push({0.05});  // kill sound: none
    b.Tick();
    b.EnemySprite(enemy).SetTop(5000);  // keep it in the lasers' way
    EXPECT_EQ(b.Enemy(enemy).hitPoints, 3 - hits);
    EXPECT_EQ(b.EnemySprite(enemy).Visible(), hits < 3);
  }
}

struct ShotCase {
  const char* name;
  bool tripleShot;
  std::vector<std::int32_t> lefts;
};

// Plane 0 at Left -100 (a keyboard move can leave it there), lower edge 1190.
TEST(Combat, PlaneShotsStartAtItsLowerEdge) {
  const ShotCase cases[] = {
      {"single", false, {350}},
      {"triple: centre, left edge, right edge", true, {350, -100, 800}},
  };
  for (const ShotCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.g.w.tripleShot = c.tripleShot;
    b.Plane(0).SetLeft(-100);
    PlaneFires(b.g, 0);
    ASSERT_EQ(b.g.w.laserCursor, static_cast<int>(c.lefts.size()));
    for (std::size_t i = 0; i < c.lefts.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      EXPECT_EQ(b.LaserSprite(slot)->Left(), c.lefts[i]);
      EXPECT_EQ(b.LaserSprite(slot)->Top(), 1190);
      EXPECT_TRUE(b.LaserSprite(slot)->Visible());
      EXPECT_EQ(b.Laser(slot).velocity, 450);
      EXPECT_EQ(b.Laser(slot).sprite.kind, SpriteKind::PlayerLaser);
    }
  }
}

struct EnemyShotCase {
  int kind;
  std::vector<std::int32_t> lefts;
};

// An enemy at Left 1001 fires from its upper edge; kind 2 from both edges, the right one just
// outside the sprite; the others from the centre, rounded half to even.
TEST(Combat, EnemyShotsAndTheKind2DoubleShot) {
  const EnemyShotCase cases[] = {
      {0, {1376}}, {1, {1526}}, {2, {1001, 1901}}, {3, {1788}}, {4, {1788}},
  };
  for (const EnemyShotCase& c : cases) {
    SCOPED_TRACE(c.kind);
    Battle b;
    const int enemy = b.AddEnemy(c.kind, 1001, 7000);
    EnemyFires(b.g, enemy);
    ASSERT_EQ(b.g.w.laserCursor, static_cast<int>(c.lefts.size()));
    for (std::size_t i = 0; i < c.lefts.size(); ++i) {
      const int slot = static_cast<int>(i) + 1;
      EXPECT_EQ(b.LaserSprite(slot)->Left(), c.lefts[i]);
      EXPECT_EQ(b.LaserSprite(slot)->Top(), 7000);
      EXPECT_EQ(b.Laser(slot).velocity, -400);
    }
  }
}

TEST(Combat, LaserCursorWrapsFrom16000ToElement0ThenSlot1) {
  Battle b;
  b.g.w.laserCursor = 15999;
  for (int expected : {16000, 0, 1}) {
    FirePlayerLaser(b.g, 3000, 3000);
    EXPECT_EQ(b.g.w.laserCursor, expected);
    EXPECT_EQ(b.Laser(expected).active, true);
    EXPECT_EQ(b.Laser(expected).sprite.index, expected);
    EXPECT_TRUE(b.LaserSprite(expected)->Visible());
  }
  EXPECT_EQ(b.LaserSprite(0), b.g.w.sprites[SpriteKind::PlayerLaser].Get(0))
      << "slot 0 flies the template element";
}

struct HitCase {
  const char* name;
  bool stonedBefore;
  std::vector<double> draws;  // outcome (if drawn), then the explosion sound (if any)
  bool stonedAfter;
  bool aliveAfter;
  std::int16_t livesAfter;
};

TEST(Combat, PlayerHitStonesOrExplodesAndAStonedPlaneAlwaysExplodes) {
  const HitCase cases[] = {
      {"outcome 0 stones", false, {0.49}, true, true, 3},
      {"outcome 1 explodes", false, {0.5, 0.0}, false, false, 2},
      {"stoned: explodes without an outcome draw", true, {0.0}, false, false, 2},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.Player(0).stoned = c.stonedBefore;
    b.Plane(0).SetLeft(1234);
    b.Push(c.draws);
    PlayerHit(b.g, 0);
    EXPECT_EQ(b.rng.Left(), 0u);
    EXPECT_EQ(b.Player(0).stoned, c.stonedAfter);
    EXPECT_EQ(b.Player(0).alive, c.aliveAfter);
    EXPECT_EQ(b.Player(0).lives, c.livesAfter);
    if (c.stonedAfter) {
      EXPECT_EQ(b.g.w.baseLeft[0], 1234);
    }
  }
}

// A second stoning goes on from the phase the first left, so its first step may jump sideways.
TEST(Combat, SecondStoningKeepsThePhase) {
  Battle b;
  b.Plane(0).SetLeft(2000);
  ApplyHit(b.g, 0, 0);
  b.Ticks(5);
  EXPECT_EQ(b.Plane(0).Left(), 2000 + 350);
  b.Push({0.0});  // explosion sound
  PlayerHit(b.g, 0);
  const float phase = b.Player(0).phase;
  b.Ticks(25);  // back in play, not wobbling
  ASSERT_EQ(b.Player(0).alive, true);
  EXPECT_EQ(b.Player(0).phase, phase);
  ApplyHit(b.g, 0, 0);
  b.Tick();
  EXPECT_EQ(b.Plane(0).Left(), 2350 + 431) << "the wobble goes on at phase 0.5";
}

TEST(Combat, ApplyHitIgnoresUnknownOutcomesAndPlanes) {
  Battle b;
  for (int outcome : {-1, 2, 5}) ApplyHit(b.g, 0, outcome);
  ApplyHit(b.g, 2, 1);
  ApplyHit(b.g, -1, 0);
  EXPECT_EQ(b.Player(0).alive, true);
  EXPECT_EQ(b.Player(0).stoned, false);
}

TEST(Combat, LivesStopAtTheSmallest16BitValue) {
  Battle b;
  b.Player(0).lives = -32768;
  b.Push({0.0});
  PlayerExplode(b.g, 0);
  EXPECT_EQ(b.Player(0).lives, -32768);
}

struct SoundCase {
  double draw;
  std::vector<int> sounds;
};

TEST(Combat, KillAndExplosionSounds) {
  const SoundCase kills[] = {{0.0, {56}}, {0.2, {58}}, {0.4, {59}}, {0.6, {60}},
                             {0.8, {62}}, {0.05, {}},  {0.95, {}}};
  for (const SoundCase& c : kills) {
    SCOPED_TRACE(c.draw);
    Battle b;
    const int enemy = b.AddEnemy(0, 1000, 5000);
    b.Push({c.draw});
    EXPECT_FALSE(EnemyDestroyed(b.g, enemy));
    EXPECT_EQ(b.sounds.offered, c.sounds);
  }
  const SoundCase explosions[] = {{0.0, {52}}, {0.34, {53}}, {0.99, {54}}};
  for (const SoundCase& c : explosions) {
    SCOPED_TRACE(c.draw);
    Battle b;
    b.Push({c.draw});
    PlayerExplode(b.g, 0);
    EXPECT_EQ(b.sounds.offered, c.sounds);
  }
}

TEST(Combat, KillThatEndsTheLevelShowsNoExplosion) {
  Battle b;
  b.g.script.killList = {KillNextLevel(1)};
  const int enemy = b.AddEnemy(0, 1000, 5000);
  FirePlayerLaser(b.g, 1300, 5000);
  b.Push({0.05});
  b.Tick();
  EXPECT_EQ(b.sounds.interludes, std::vector<int>{2});
  EXPECT_FALSE(b.g.w.sprites[SpriteKind::EnemyExplosion].Exists(enemy));
  EXPECT_EQ(b.Enemy(enemy).exploding, false);
  EXPECT_FALSE(b.g.tickClock.enabled);
}

// "Unknown instruction #" from a kill pass is posted inside the tick, which runs to its end; no
// further tick runs until the player has closed the box.
TEST(Combat, MessageBoxFromAKillPassStopsTheGameUntilClosed) {
  Battle b;
  b.g.script.killList = {Record(kKillInstruction, 1, 7, 0, 0)};
  b.services.keepOpen = true;
  b.AddEnemy(0, 1000, 5000);
  FirePlayerLaser(b.g, 1300, 5000);
  b.Push({0.05});
  b.Tick();
  EXPECT_EQ(b.services.messages, std::vector<std::string>{"Unknown instruction #7"});
  EXPECT_FALSE(MainTickMayRun(b.g));
  EXPECT_FALSE(StepMainTick(b.g));
  ASSERT_TRUE(b.services.CloseOldest());
  EXPECT_TRUE(MainTickMayRun(b.g));
}

TEST(Combat, NetworkMessagesOfTheBattle) {
  Battle b;
  b.g.w.mode = GameMode{false, true, true};
  b.Plane(0).SetLeft(5430);
  PlaneFires(b.g, 0);
  PlaneFires(b.g, 1);  // the remote plane's shot is never announced back
  const int enemy = b.AddEnemy(2, 1000, 5000);
  EnemyFires(b.g, enemy);
  b.Push({0.0});
  PlayerHit(b.g, 0);
  PlayerHit(b.g, 1);  // decided by the other side
  b.Push({0.0});
  PlayerHit(b.g, 0);  // stoned: it explodes, and the other side is told, as for a drawn outcome 1
  EXPECT_EQ(b.services.sent, (std::vector<std::string>{"PL_LSR  5430", "EN_LSR  1", "HIT  0", "HIT  1"}));
  EXPECT_EQ(b.Player(0).alive, false);
  b.Player(0).alive = true;
  EXPECT_EQ(b.Player(1).stoned, false);

  b.services.sent.clear();
  DeliverKeyDown(b.g, kKeyLeft);
  DeliverMouseMove(b.g, 100);
  b.g.w.ticksSinceSpawn = 10;
  b.Tick();  // the spawn beat: the host announces the new enemy
  EXPECT_EQ(b.services.sent,
            (std::vector<std::string>{"FRIEND  4980", "FRIEND -350", "CREATE  0, 25000# 2"}));

  b.g.w.mode.isHost = false;
  b.g.w.ticksSinceSpawn = 10;
  b.Tick();  // the joining side spawns only what the host announces
  EXPECT_EQ(b.g.w.enemyCount, 2);
}

}  // namespace
}  // namespace lv::test
