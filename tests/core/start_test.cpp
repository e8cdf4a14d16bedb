/*
 * Starts a TestGame in each game mode and checks the world, the tick clock and the chatter that
 * InitGame leaves behind. It also checks that an absent data file ends the program before any
 * level or clock starts. Finally it checks that the first enemy appears on the eleventh tick after
 * the start.
 */
#include "game/start.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace lv {
namespace {

// Expected outcomes for one mode: the first three flags are passed to Start, and the rest are what
// InitGame should produce.
struct ModeCase {
  const char* name;
  bool twoPlayersLocal, networkGame, isHost;
  bool clockOn, plane1Alive, plane1Visible, levelStarted, hostWave;
};

TEST(InitGame, PreparesEachGameMode) {
  const ModeCase cases[] = {
      {"single player", false, false, false, true, false, false, true, false},
      {"two players", true, false, false, true, true, true, true, false},
      {"network, creating side", false, true, true, false, false, false, false, true},
      {"network, joining side", false, true, false, false, false, false, false, false},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestGame t;
    t.rng.SetFallback(0.5);
    t.Start(c.twoPlayersLocal, c.networkGame, c.isHost);
    const World& w = t.g.w;

    EXPECT_EQ(t.services.ends, 0);
    EXPECT_EQ(t.g.tickClock.enabled, c.clockOn);
    EXPECT_EQ(t.g.tickClock.intervalMs, 50);
    EXPECT_EQ(w.levelNumber, 1);
    EXPECT_EQ(w.firstLiveEnemy, 1);
    // 1920 * 15 - 1050 = 27750, the largestSpawnX that BuildWave uses as its bound in world_test.
    EXPECT_EQ(w.largestSpawnX, 1920 * 15 - 1050);
    EXPECT_EQ(w.planeHalfWidth, 450);
    EXPECT_EQ(w.enemyHalfWidth, 375);
    EXPECT_EQ(w.enemyHalfHeight, 495);
    EXPECT_EQ(w.windowWidth, w.screenWidth);
    EXPECT_EQ(w.windowHeight, w.screenHeight);
    EXPECT_EQ(w.hitPointTable[4], 8);

    EXPECT_EQ(w.players[0].alive, true);
    EXPECT_EQ(w.players[0].inGame, true);
    EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(0)->Left(), 360);
    EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(0)->Top(), 200);
    EXPECT_EQ(w.players[1].alive, c.plane1Alive);
    EXPECT_EQ(w.players[1].inGame, c.plane1Alive);
    EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(1)->Visible(), c.plane1Visible);
    EXPECT_EQ(w.sprites[SpriteKind::Plane].Get(1)->Left(), 1920);

    // The default level gives 3 lives; a network game never starts a level, so its planes keep 0.
    EXPECT_EQ(w.players[0].lives, c.levelStarted ? 3 : 0);
    // 3 kinds come either from the default level or from the host's wave.
    EXPECT_EQ(w.enemyKinds, c.levelStarted || c.hostWave ? 3 : 0);
    EXPECT_EQ(w.enemyFire, c.hostWave);
    EXPECT_EQ(t.g.chatter.choiceCounts[3], 6) << "the chatter is prepared in every mode";
  }
}

TEST(InitGame, BadDataFileEndsTheProgramBeforeAnythingStarts) {
  test::TestGame t;
  t.defaultDataFile = false;  // no arcade.dat at all
  t.Start();
  ASSERT_EQ(t.services.messages.size(), 1u);
  // Only the message's first line is compared; whatever follows the first line feed is ignored.
  EXPECT_EQ(t.services.messages[0].substr(0, t.services.messages[0].find('\n')), "Corrupt game file!");
  EXPECT_EQ(t.services.ends, 1);
  EXPECT_TRUE(t.g.ended);
  EXPECT_FALSE(t.g.tickClock.enabled);
  EXPECT_EQ(t.g.w.players[0].alive, false);
  EXPECT_EQ(t.g.w.levelNumber, 0);
}

// The clock ticks every 50 ms, and a spawn beat falls every 11th tick, so ticks 1 to 10 leave the
// sky empty.
TEST(InitGame, FirstEnemySpawnsElevenTicksAfterTheClockStarts) {
  test::TestGame t;
  t.rng.SetFallback(0.5);
  t.Start();
  t.Ticks(10);
  EXPECT_EQ(t.g.w.enemyCount, 0);
  t.Ticks(1);
  EXPECT_EQ(t.g.w.enemyCount, 1);
}

}  // namespace
}  // namespace lv
