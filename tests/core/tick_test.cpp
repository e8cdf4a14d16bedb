#include "game/tick.h"

#include <gtest/gtest.h>

#include <functional>

#include "battle_fixture.h"
#include "game/standing.h"

namespace lv::test {
namespace {

struct SpawnCase {
  int ticks;
  int enemyCount;
  int slot1Top;  // twips; the screen is 16200 high
  bool slot1Visible;
};

// Enemies spawn every 11th tick below the bottom edge; the first two wait there, hidden, until the
// third has spawned, and then all three rise in that same tick.
TEST(MainTick, SpawnBeatAndTheFirstTwoWaitingEnemies) {
  const SpawnCase cases[] = {
      {10, 0, 0, false},     {11, 1, 16200, false}, {22, 2, 16200, false},
      {32, 2, 16200, false}, {33, 3, 16100, true},  {34, 3, 16000, true},
  };
  for (const SpawnCase& c : cases) {
    Battle b;
    b.g.w.wave[1] = WaveEntry{1, 5000, 100};
    b.Ticks(c.ticks);
    SCOPED_TRACE(c.ticks);
    EXPECT_EQ(b.g.w.enemyCount, c.enemyCount);
    if (c.enemyCount == 0) continue;
    const Sprite& s = b.EnemySprite(1);
    EXPECT_EQ(s.Top(), c.slot1Top);
    EXPECT_EQ(s.Left(), 5000);
    EXPECT_EQ(s.Visible(), c.slot1Visible);
    EXPECT_EQ(b.Enemy(1).kind, 1);
    EXPECT_EQ(b.Enemy(1).hitPoints, 2);
    EXPECT_EQ(b.Enemy(1).alive, c.slot1Visible);
  }
}

TEST(MainTick, EnemyLeavingAtTheTopIsFinishedThenSweptAtTheNextBeat) {
  Battle b;
  b.g.w.ticksSinceSpawn = 8;  // the beat comes at the third tick
  const int leaver = b.AddEnemy(0, 5000, 150, 100);
  b.AddBystanders();

  b.Tick();  // Top 50: still on screen
  EXPECT_TRUE(b.EnemySprite(leaver).Visible());
  b.Tick();  // Top -50: gone through the top edge
  EXPECT_FALSE(b.EnemySprite(leaver).Visible());
  EXPECT_EQ(b.Enemy(leaver).shown, false);
  EXPECT_EQ(b.Enemy(leaver).finished, true);
  EXPECT_EQ(b.Enemy(leaver).alive, true) << "it stays alive until the sweep";
  EXPECT_EQ(b.g.w.firstLiveEnemy, 1);

  b.Tick();  // the beat: slot 1 is swept, slot 2 is the lowest unfinished one
  EXPECT_FALSE(b.g.w.sprites[EnemySpriteKind(0)].Exists(leaver));
  EXPECT_EQ(b.g.w.firstLiveEnemy, 2);
  EXPECT_EQ(b.g.w.enemyCount, 4);
}

// An enemy that left at the top is shown and hidden again at the next tick; still alive, it taunts
// and fires over a plane, and its laser hits the plane below it in that same tick before it goes.
TEST(MainTick, EnemyAboveTheScreenStillFiresAndItsLaserHitsAtOnce) {
  Battle b;
  b.g.w.enemyFire = true;
  b.Plane(0).SetTop(3000);  // below the enemy's row, so the enemy itself does not collide
  const int leaver = b.AddEnemy(0, 400, -50, 100);  // centre 775, in plane 0's column 360..1260
  b.Enemy(leaver).shown = false;
  b.Enemy(leaver).finished = true;
  b.EnemySprite(leaver).Hide();
  b.AddBystanders();
  b.Push({0.0, 0.5, 0.0});  // taunt: none; fire draw: 5; the hit on plane 0: stoned

  b.Tick();
  EXPECT_FALSE(b.EnemySprite(leaver).Visible());
  EXPECT_EQ(b.Enemy(leaver).shown, false);
  EXPECT_EQ(b.Player(0).stoned, true);
  EXPECT_EQ(b.Laser(1).active, false) << "the laser above the screen is removed in its first tick";
  EXPECT_FALSE(b.g.w.sprites[SpriteKind::EnemyLaser].Exists(1));
  EXPECT_EQ(b.rng.Left(), 0u);
}

struct SlotCase {
  const char* name;
  std::int16_t kind;
  std::int16_t staleCounter;  // what the slot's enemy of an earlier level left behind
  bool finishedAfterTick34;
  int firstLiveAfterTick44;
};

// A kind without a sprite (bad data) is never shown and is finished after ten ticks, so the sweep
// passes it; a count left in a reused slot does not finish the new enemy in mid-flight.
TEST(MainTick, SlotsWithoutASpriteOrWithAStaleCountStillPlayOut) {
  const SlotCase cases[] = {
      {"kind 7 has no sprite", 7, 0, false, 2},
      {"reused slot, count 9 left behind", 0, 9, false, 1},
  };
  for (const SlotCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.g.w.wave[1].kind = c.kind;
    b.Enemy(1).explosionCounter = c.staleCounter;
    b.Ticks(34);
    EXPECT_EQ(b.Enemy(1).finished, c.finishedAfterTick34);
    b.Ticks(10);
    EXPECT_EQ(b.g.w.firstLiveEnemy, c.firstLiveAfterTick44);
    if (c.kind == 0) {
      EXPECT_TRUE(b.EnemySprite(1).Visible());
      EXPECT_EQ(b.Enemy(1).alive, true);
    }
  }
}

TEST(MainTick, StonedPlaneWobblesRightOfItsBaseAndRestsEvery33Ticks) {
  // Offsets from baseLeft, tick by tick; "rest" keeps the last offset while phase starts again.
  constexpr int kRest = -1;
  const int offsets[] = {0,   89,  178, 265, 350, 431, 508, 579, 645,   704, 757, 802,
                         838, 867, 886, 897, 899, 892, 876, 851, 818,   776, 727, 671,
                         607, 538, 463, 384, 301, 215, 127, 37,  kRest, 0,   89};
  Battle b;
  b.Player(0).stoned = true;
  b.g.w.baseLeft[0] = 1000;
  int last = 0;
  for (int tick = 1; tick <= static_cast<int>(std::size(offsets)); ++tick) {
    b.Tick();
    const int expected = offsets[tick - 1] == kRest ? last : offsets[tick - 1];
    ASSERT_EQ(b.Plane(0).Left(), 1000 + expected) << "tick " << tick;
    last = expected;
  }
  EXPECT_NEAR(b.Player(0).phase, 0.2f, 1e-6);
}

struct ReturnCase {
  const char* name;
  std::int16_t livesBefore;
  std::int16_t livesAfter;
  std::int32_t topAtTick1;
  std::int32_t topAtTick25;
  bool visible;
  bool aliveAt25;
  bool inGameAt25;
};

// An exploded plane slides back in over 25 ticks when it has lives left; without, it is out.
TEST(MainTick, ExplodedPlaneReturnsAfter25TicksOrIsOut) {
  const ReturnCase cases[] = {
      {"lives left", 3, 2, -760, 200, true, true, true},
      {"last life", 1, 0, 200, 200, false, false, false},
      {"no lives: -1 stays above the screen", 0, -1, -800, -800, true, false, false},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.Player(0).lives = c.livesBefore;
    b.Push({0.0});  // explosion sound
    PlayerExplode(b.g, 0);
    EXPECT_EQ(b.Player(0).lives, c.livesAfter);
    EXPECT_TRUE(b.g.w.sprites[SpriteKind::PlaneExplosion].Get(0)->Visible());

    b.Tick();
    EXPECT_EQ(b.Plane(0).Top(), c.topAtTick1);
    b.Ticks(8);
    EXPECT_TRUE(b.g.w.sprites[SpriteKind::PlaneExplosion].Get(0)->Visible());
    b.Tick();
    EXPECT_FALSE(b.g.w.sprites[SpriteKind::PlaneExplosion].Get(0)->Visible())
        << "the explosion shows for 10 ticks";
    b.Ticks(14);
    EXPECT_EQ(b.Player(0).alive, false) << "still waiting after 24 ticks";
    EXPECT_EQ(b.Player(0).inGame, true);
    b.Tick();
    EXPECT_EQ(b.Plane(0).Top(), c.topAtTick25);
    EXPECT_EQ(b.Plane(0).Visible(), c.visible);
    EXPECT_EQ(b.Player(0).alive, c.aliveAt25);
    EXPECT_EQ(b.Player(0).inGame, c.inGameAt25);
  }
}

TEST(MainTick, EnemyLaserHitsAgainAtEveryTickWhileInLine) {
  Battle b;
  FireEnemyLaser(b.g, 700, 1000);  // inside plane 0's column, above its lower edge (1190)
  b.Push({0.0});                   // first hit: stoned
  b.Tick();
  EXPECT_EQ(b.Player(0).stoned, true);
  EXPECT_EQ(b.LaserSprite(1)->Top(), 600);
  b.Push({0.0});  // second hit on the stoned plane: it explodes (only the sound is drawn)
  b.Tick();
  EXPECT_EQ(b.Player(0).alive, false);
  EXPECT_EQ(b.Player(0).lives, 2);
  EXPECT_EQ(b.rng.Left(), 0u);
}

TEST(MainTick, MovesEnemiesAndLasersByTheTickSoTheyCanBeDrawnBetween) {
  Battle b;
  const int enemy = b.AddEnemy(0, 5000, 8000, 100);
  b.AddBystanders();
  FirePlayerLaser(b.g, 9000, 2000);
  const Sprite& laser = *b.LaserSprite(1);
  EXPECT_FALSE(laser.GlidesIn(b.g.tickSerial + 1)) << "a laser just fired is drawn where it is";
  b.Tick();
  EXPECT_TRUE(b.EnemySprite(enemy).GlidesIn(b.g.tickSerial));
  EXPECT_EQ(b.EnemySprite(enemy).FromTop(), 8000);
  EXPECT_TRUE(laser.GlidesIn(b.g.tickSerial));
  EXPECT_EQ(laser.FromTop(), 2000);
  EXPECT_EQ(laser.Top(), 2450);
}

// A level's wave runs out after 500 enemies; once the last has left the sky no kill can come, and
// the level cannot end. Until then, and never in a network game, it still can.
TEST(MainTick, ASpentWaveAndAnEmptySkyLeaveALevelThatCannotEnd) {
  Battle b;
  int spentAt = 0;
  for (int tick = 1; tick <= 600 * tuning::kSpawnBeatTicks && spentAt == 0; ++tick) {
    b.Tick();
    if (LevelCanNoLongerEnd(b.g.w)) spentAt = tick;
  }
  ASSERT_GT(spentAt, 0);
  EXPECT_EQ(b.g.w.enemyCount, tuning::kMaxEnemiesPerLevel);
  // The last enemy spawned at the 500th beat and left through the top 16200 twips higher, at 100 a tick.
  EXPECT_EQ(spentAt, tuning::kMaxEnemiesPerLevel * tuning::kSpawnBeatTicks + 16200 / 100);

  struct Case {
    const char* name;
    std::function<void(Battle&)> change;
    bool cannotEnd;
  };
  const Case cases[] = {
      {"as it stands", [](Battle&) {}, true},
      {"the last enemy still exploding",
       [](Battle& t) { t.Enemy(tuning::kMaxEnemiesPerLevel).finished = false; }, false},
      {"one of the wave still to come", [](Battle& t) { --t.g.w.enemyCount; }, false},
      {"a network game, which has no level end",
       [](Battle& t) {
         t.g.w.mode = GameMode{false, true, true};
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int16_t enemyCount = b.g.w.enemyCount;
    const GameMode mode = b.g.w.mode;
    c.change(b);
    EXPECT_EQ(LevelCanNoLongerEnd(b.g.w), c.cannotEnd);
    b.g.w.enemyCount = enemyCount;
    b.g.w.mode = mode;
    b.Enemy(tuning::kMaxEnemiesPerLevel).finished = true;
  }
}

}  // namespace
}  // namespace lv::test
