/*
 * Tests the level script: init instructions run at a level start, kill-count triggers, unknown
 * opcodes, the script variable table and the clearing of sprites between levels. Most tests build
 * a data file with DataFileBuilder, start a one-player game on it through Started, and drive kills
 * one RunKillTriggers pass at a time. A level end shows an interlude, and the next level's init
 * list only runs once InterludeTimer is called. Unknown opcodes post a box whose text lands in
 * services.messages, so the order of those strings is the order the instructions ran.
 */
#include "game/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/headless.h"
#include "game/interlude.h"
#include "support/data_file_builder.h"
#include "support/test_game.h"

namespace lv {
namespace {

using test::Init;
using test::InitNextLevel;
using test::Kill;
using test::KillNextLevel;
using test::Record;

// A kill instruction with an opcode the game does not know: its message shows each time it runs.
ScriptRecord KillMark(std::int32_t trigger, std::uint8_t opcode) {
  // The opcode's number appears in the message it posts, so the message text tells a test which
  // entry ran.
  return Record(kKillInstruction, trigger, opcode, 0, 0);
}

// A single-player game started on `file`; every random draw gives `draw`.
struct Started {
  explicit Started(const test::DataFileBuilder& file, double draw = 0.5) {
    // The fallback is set before Start so every draw Start makes, including the wave it builds,
    // returns `draw`.
    t.rng.SetFallback(draw);
    t.SetDataFile(file.Build());
    t.Start();
  }
  // Kills `n` enemies the way a destruction does; returns whether the last pass ended the level.
  bool Kills(int n) {
    bool ended = false;
    // Each pass overwrites `ended`, so only the last pass's result comes back; a level end in an
    // earlier pass is not reported.
    for (int i = 0; i < n; ++i) ended = RunKillTriggers(t.g);
    return ended;
  }
  World& w() { return t.g.w; }
  test::TestGame t;
};

TEST(StartLevel, RunsInitInstructionsBeforeTheWaveAndResetsCountersAfterThem) {
  // Draws of 0.99 give the highest kind: 1 only if enemyKinds was already 2 when the wave was built.
  Started s(test::DataFileBuilder().Level({Init(kVarEnemyKinds, 2), Init(kVarEnemyFire, 1),
                                           Init(kVarKillCount, 7), Init(kVarTripleShot, 1)}),
            0.99);
  // Slots 1 and 500 are both ends of the wave, so every entry was built after the init list had
  // set enemyKinds.
  EXPECT_EQ(s.w().wave[1].kind, 1);
  EXPECT_EQ(s.w().wave[500].kind, 1);
  EXPECT_TRUE(s.w().enemyFire);
  EXPECT_EQ(s.w().killCount, 0) << "variable 12 from an init instruction has no lasting effect";
  EXPECT_FALSE(s.w().tripleShot) << "variable 15 from an init instruction has no lasting effect";
  // firstLiveEnemy and enemyCount are reset to 1 and 0 after the init list, whatever it set.
  EXPECT_EQ(s.w().firstLiveEnemy, 1);
  EXPECT_EQ(s.w().enemyCount, 0);
  EXPECT_TRUE(s.t.g.tickClock.enabled);
}

TEST(StartLevel, PlaysALevelThroughItsKillsIntoTheNext) {
  Started s(test::DataFileBuilder()
                .Level({Init(kVarEnemyKinds, 2), Init(kVarEnemyFire, 1), Kill(10, kVarTripleShot, 1),
                        KillNextLevel(25)})
                .Level({Kill(3, kVarLives, 9)}));
  // Kill counts add up as 9 + 1 + 14 = 24 with no level end, and the next pass makes 25, which
  // matches KillNextLevel(25).
  EXPECT_FALSE(s.Kills(9));
  EXPECT_FALSE(s.w().tripleShot);
  EXPECT_FALSE(s.Kills(1));
  EXPECT_TRUE(s.w().tripleShot) << "the tenth kill switches triple shots on";
  EXPECT_FALSE(s.Kills(14));
  EXPECT_TRUE(s.Kills(1)) << "the 25th kill ends the level";
  EXPECT_EQ(s.w().levelNumber, 2);
  EXPECT_TRUE(s.t.g.interlude.shown);
  // Between levels the clock is off and the interlude is up.
  EXPECT_FALSE(s.t.g.tickClock.enabled);

  // Closing the interlude starts level 2, which replaces the kill list with that level's own.
  InterludeTimer(s.t.g);
  EXPECT_EQ(s.t.g.script.killList, std::vector<ScriptRecord>{Kill(3, kVarLives, 9)});
  EXPECT_FALSE(s.w().tripleShot) << "a new level starts with single shots";
  EXPECT_TRUE(s.w().enemyFire) << "enemy fire carries over";
  EXPECT_EQ(s.w().enemyKinds, 2);
  EXPECT_EQ(s.w().killCount, 0);
}

TEST(RunKillTriggers, RunsEveryMatchingInstructionInFileOrder) {
  struct Case {
    const char* name;
    std::vector<ScriptRecord> kills;
    int passes;
    std::vector<std::string> messages;  // one per unknown-opcode instruction run
  };
  const Case cases[] = {
      {"same trigger, file order",
       {KillMark(5, 7), KillMark(4, 8), KillMark(5, 9)},
       6,
       {"Unknown instruction #8", "Unknown instruction #7", "Unknown instruction #9"}},
      {"triggers 0 and below are never reached", {KillMark(0, 1), KillMark(-1, 2)}, 40, {}},
      {"kill count set to 0 re-runs earlier triggers; later entries compare against 0",
       {KillMark(2, 7), Kill(10, kVarKillCount, 0), KillMark(0, 9), KillMark(10, 200)},
       12,
       {"Unknown instruction #7", "Unknown instruction #9", "Unknown instruction #7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Started s(test::DataFileBuilder().Level(c.kills));
    EXPECT_FALSE(s.Kills(c.passes));
    EXPECT_EQ(s.t.services.messages, c.messages);
  }
}

TEST(RunKillTriggers, TwoLevelEndsOnOneTriggerSkipALevel) {
  // Both level-end entries match on the third kill, so the level goes from 1 to 3 in one pass. The
  // later lives entry still runs.
  Started s(test::DataFileBuilder()
                .Level({KillNextLevel(3), KillNextLevel(3), Kill(3, kVarLives, 6)})
                .Level({Init(kVarLives, 2)})
                .Level({Init(kVarEnemyKinds, 4)}));
  EXPECT_FALSE(s.Kills(2));
  EXPECT_TRUE(s.Kills(1));
  EXPECT_EQ(s.w().levelNumber, 3);
  EXPECT_EQ(s.w().players[0].lives, 6) << "entries after a level end still run";
  ASSERT_EQ(s.t.services.shows.size(), 2u);
  // The second shown text is the one for the level reached, 3; level 2 is passed over.
  EXPECT_EQ(s.t.services.shows[1].text, "Well done! You're good enough for level  3 !");
  InterludeTimer(s.t.g);
  EXPECT_EQ(s.w().enemyKinds, 4);
  EXPECT_EQ(s.w().players[0].lives, 6) << "level 2's init instructions never ran";
}

TEST(RunKillTriggers, KillCountNeverPasses32767) {
  // The first pass sets the count to 32766 and the second raises it to 32767, which runs #7. The
  // third pass leaves the count at 32767, so the trigger does not match again.
  Started s(test::DataFileBuilder().Level({Kill(1, kVarKillCount, 32766), KillMark(32767, 7)}));
  EXPECT_FALSE(s.Kills(3));
  EXPECT_EQ(s.w().killCount, 32767);
  EXPECT_EQ(s.t.services.messages, std::vector<std::string>{"Unknown instruction #7"})
      << "a count that cannot grow reaches no trigger again";
}

// A level end inside the first level's init list moves to level 2 and shows the interlude while
// the rest of that list still runs. The clock stays on because the game start turns it on after
// the level start.
TEST(StartLevel, LevelEndInInitListAtGameStartLetsTheBattlefieldRunBehindTheInterlude) {
  Started s(test::DataFileBuilder()
                .Level({InitNextLevel(), Init(kVarLives, 4), Init(kVarEnemyKinds, 3)})
                .Level({Init(kVarEnemyKinds, 1), KillNextLevel(5)}));
  EXPECT_EQ(s.w().levelNumber, 2);
  EXPECT_TRUE(s.t.g.interlude.shown);
  // The interlude plays the sound for the level reached.
  EXPECT_EQ(s.t.services.played, std::vector<std::string>{"/game/sound/calls/1.wav"});
  EXPECT_EQ(s.w().players[0].lives, 4) << "the rest of the old level's init instructions still run";
  EXPECT_EQ(s.w().enemyKinds, 3);
  EXPECT_TRUE(s.t.g.tickClock.enabled) << "the game start switches the clock on after the level start";
  EXPECT_TRUE(s.t.g.interlude.msgTimer.enabled);

  // Closing the interlude runs level 2's init list, not a third level.
  InterludeTimer(s.t.g);
  EXPECT_EQ(s.w().levelNumber, 2);
  EXPECT_EQ(s.w().enemyKinds, 1);
  EXPECT_EQ(s.t.g.script.killList, std::vector<ScriptRecord>{KillNextLevel(5)});
}

TEST(RunInstruction, UnknownOpcodesOnlyShowTheirNumber) {
  // Small opcodes such as 1 and 2 are as unknown here as 255. The operands (lives, 9) are ignored,
  // and lives and the level stay as they were.
  for (const int opcode : {1, 2, 7, 200, 255}) {
    test::TestGame t;
    t.g.w.levelNumber = 4;
    RunInstruction(t.g, Record(kInitInstruction, 0, static_cast<std::uint8_t>(opcode), kVarLives, 9));
    EXPECT_EQ(t.services.messages, std::vector<std::string>{"Unknown instruction #" + std::to_string(opcode)});
    EXPECT_EQ(t.g.w.players[0].lives, 0);
    EXPECT_EQ(t.g.w.levelNumber, 4);
  }
}

// The level start posts the box and goes on with the next instruction; the game's first tick
// waits until the player has closed it.
TEST(StartLevel, AnUnknownInstructionsBoxStopsTheGameUntilClosed) {
  // Level 2's init list holds an unknown opcode 9 followed by a set of enemyKinds to 3. keepOpen
  // leaves the box standing, so MainTickMayRun shows whether the box holds the game back.
  Started s(test::DataFileBuilder().Level({KillNextLevel(1)}).Level({Record(kInitInstruction, 0, 9, 0, 0),
                                                                      Record(kInitInstruction, 0, kOpSet, kVarEnemyKinds, 3)}));
  s.t.services.keepOpen = true;
  ASSERT_TRUE(s.Kills(1));
  InterludeTimer(s.t.g);
  EXPECT_EQ(s.t.services.messages, std::vector<std::string>{"Unknown instruction #9"});
  EXPECT_EQ(s.t.g.w.enemyKinds, 3) << "the level start went on behind the box";
  EXPECT_TRUE(s.t.g.tickClock.enabled);
  EXPECT_FALSE(MainTickMayRun(s.t.g));
  ASSERT_TRUE(s.t.services.CloseOldest());
  EXPECT_TRUE(MainTickMayRun(s.t.g));
}

// Variables: 12 is killCount, 13 enemyFire, 14 enemyKinds, 15 tripleShot and 16 both players'
// lives. A value outside the 16-bit range (32768, -40000, 40000) changes nothing. Any nonzero
// value sets a flag, as 2 and 65536 do for enemyFire and -1 does for tripleShot. Numbers such as
// 10, 11, 17 and 255 change nothing.
TEST(SetScriptVariable, AppliesTheVariableTableAndStoresNothingOutOfRange) {
  struct Case {
    int variable;
    std::int32_t value;
    std::int16_t killCount, enemyKinds, lives0, lives1;
    bool enemyFire, tripleShot;
  };
  // The game before each case: killCount 5, enemyKinds 3, lives 2 and 2, both flags false.
  const Case cases[] = {
      {12, -32768, -32768, 3, 2, 2, false, false},
      {12, 32768, 5, 3, 2, 2, false, false},
      {13, 2, 5, 3, 2, 2, true, false},
      {13, 65536, 5, 3, 2, 2, true, false},
      {14, 32767, 5, 32767, 2, 2, false, false},
      {14, -40000, 5, 3, 2, 2, false, false},
      {15, -1, 5, 3, 2, 2, false, true},
      {16, 3, 5, 3, 3, 3, false, false},
      {16, 40000, 5, 3, 2, 2, false, false},
      {10, 99999, 5, 3, 2, 2, false, false},
      {11, 1, 5, 3, 2, 2, false, false},
      {17, 1, 5, 3, 2, 2, false, false},
      {255, 1, 5, 3, 2, 2, false, false},
  };
  for (const Case& c : cases) {
    test::TestGame t;
    t.g.w.killCount = 5;
    t.g.w.enemyKinds = 3;
    t.g.w.players[0].lives = t.g.w.players[1].lives = 2;
    SetScriptVariable(t.g, c.variable, c.value);
    const World& a = t.g.w;
    // Comparing all six values as one vector reports every field at once when a case fails.
    EXPECT_EQ((std::vector<int>{a.killCount, a.enemyKinds, a.players[0].lives, a.players[1].lives,
                                a.enemyFire, a.tripleShot}),
              (std::vector<int>{c.killCount, c.enemyKinds, c.lives0, c.lives1, c.enemyFire, c.tripleShot}))
        << "variable " << c.variable << " = " << c.value;
  }
}

TEST(ClearSprites, RemovesEnemiesExplosionsAndLasersButKeepsTheSlots) {
  test::TestGame t;
  World& w = t.g.w;
  // Hit points must be set up first; the kind-2 enemy then gets the 3 checked below.
  InitHitPoints(w);
  // enemyCount is set before each spawn; the two values give element 1 of kind 2 and element 0 of
  // kind 4.
  w.enemyCount = 1;
  SpawnEnemy(w, 1, 2);  // element 1 of kind 2
  w.sprites[EnemySpriteKind(2)].Get(1)->Show();
  w.enemyCount = 0;
  SpawnEnemy(w, 2, 4);  // element 0 of kind 4
  w.sprites[EnemySpriteKind(4)].Get(0)->Show();
  w.enemies[1].shown = w.enemies[1].exploding = w.enemies[1].finished = true;
  // Element 1 and element 16000 are created for the test, while element 0 of each kind already
  // exists and is only shown.
  w.sprites[SpriteKind::EnemyExplosion].Create(1)->Show();
  w.sprites[SpriteKind::EnemyExplosion].Get(0)->Show();
  w.sprites[SpriteKind::PlayerLaser].Create(16000)->Show();
  w.lasers[16000] = LaserSlot{true, 450, SpriteRef{SpriteKind::PlayerLaser, 16000}};
  w.sprites[SpriteKind::EnemyLaser].Get(0)->Show();
  w.lasers[3] = LaserSlot{true, -400, SpriteRef{SpriteKind::EnemyLaser, 0}};
  w.sprites[SpriteKind::PlaneExplosion].Get(1)->Show();

  ClearSprites(t.g);

  // Created elements are destroyed, but element 0 of each kind is only hidden.
  EXPECT_FALSE(w.sprites[EnemySpriteKind(2)].Exists(1));
  EXPECT_FALSE(w.sprites[EnemySpriteKind(4)].Get(0)->Visible()) << "a slot on element 0 has it hidden";
  EXPECT_FALSE(w.sprites[SpriteKind::EnemyExplosion].Exists(1));
  EXPECT_FALSE(w.sprites[SpriteKind::EnemyExplosion].Get(0)->Visible()) << "element 0 is hidden, not destroyed";
  EXPECT_FALSE(w.sprites[SpriteKind::PlayerLaser].Exists(16000));
  EXPECT_FALSE(w.sprites[SpriteKind::EnemyLaser].Get(0)->Visible());
  // Laser slots are switched off but keep their velocity.
  EXPECT_FALSE(w.lasers[16000].active || w.lasers[3].active);
  EXPECT_EQ(w.lasers[16000].velocity, 450);
  const EnemySlot& e = w.enemies[1];
  // The enemy slot loses its shown, exploding and finished flags but keeps its kind, hit points
  // and sprite index.
  EXPECT_FALSE(e.shown || e.exploding || e.finished);
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.hitPoints, 3);
  EXPECT_EQ(e.sprite.index, 1);
  EXPECT_TRUE(w.sprites[SpriteKind::PlaneExplosion].Get(1)->Visible()) << "plane explosions stay";
  EXPECT_TRUE(w.sprites[SpriteKind::Plane].Get(0)->Visible());
}

}  // namespace
}  // namespace lv
