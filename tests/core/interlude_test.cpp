/*
 * Tests the pause between levels against a fixture whose services record what is shown, hidden,
 * played and ended. InterludeCreate must clear the battlefield, stop the tick clock and battle
 * input, show the centred message with its timer, and tell the observer. InterludeTimer then hides
 * the message and starts the level from the data file. InterludeKeyPress ends the program only on
 * Esc. Tests set w.levelNumber before InterludeCreate, because the message, timer and sound are
 * chosen from it.
 */
#include "game/interlude.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/script.h"
#include "support/data_file_builder.h"
#include "support/test_game.h"

namespace lv {
namespace {

// Keeps every level number passed to InterludeBegun, in call order, so a test can see the observer
// is told once per interlude.
class RecordingObserver : public GameObserver {
 public:
  void InterludeBegun(int levelNumber) override { levels.push_back(levelNumber); }
  std::vector<int> levels;
};

// A running level 1 with enemies and a laser on the battlefield.
struct Running {
  // The fallback 0.5 fixes what the random source gives, and the observer is attached before
  // Start. The data file's two levels differ only in their enemy kinds, 2 then 5, so a test can
  // tell which level was started.
  Running() {
    t.rng.SetFallback(0.5);
    t.g.services.observer = &observer;
    t.SetDataFile(test::DataFileBuilder()
                      .Level({test::Init(kVarEnemyKinds, 2)})
                      .Level({test::Init(kVarEnemyKinds, 5)})
                      .Build());
    t.Start();
  }
  // Fills enemy slot 1 and player laser 5, with the laser's slot marked active, so that
  // BattlefieldClear has something to prove gone.
  void PutSpritesOnTheBattlefield() {
    World& w = t.g.w;
    w.enemyCount = 1;
    SpawnEnemy(w, 1, 0);
    w.sprites[EnemySpriteKind(0)].Get(1)->Show();
    w.sprites[SpriteKind::PlayerLaser].Create(5)->Show();
    w.lasers[5] = LaserSlot{true, 450, SpriteRef{SpriteKind::PlayerLaser, 5}};
  }
  // True only when the enemy sprite, the laser sprite and the laser slot placed by
  // PutSpritesOnTheBattlefield are all gone.
  bool BattlefieldClear() const {
    return !t.g.w.sprites[EnemySpriteKind(0)].Exists(1) &&
           !t.g.w.sprites[SpriteKind::PlayerLaser].Exists(5) && !t.g.w.lasers[5].active;
  }
  test::TestGame t;
  RecordingObserver observer;
};

TEST(InterludeCreate, ShowsTheNextLevelCentredForItsTime) {
  struct Case {
    int level;
    const char* text;
    int intervalMs;
    std::vector<std::string> played;
  };
  // Only level 2 gets the 16000 ms interval and the call sound; levels 3 and 10 get 3000 ms and no
  // sound. The two blanks before the number are expected as written.
  const Case cases[] = {
      {2, "Well done! You're good enough for level  2 !", 16000, {"/game/sound/calls/1.wav"}},
      {3, "Well done! You're good enough for level  3 !", 3000, {}},
      {10, "Well done! You're good enough for level  10 !", 3000, {}},
  };
  for (const Case& c : cases) {
    Running r;
    r.PutSpritesOnTheBattlefield();
    r.t.g.w.levelNumber = static_cast<std::int16_t>(c.level);
    InterludeCreate(r.t.g);
    const Game& g = r.t.g;
    ASSERT_EQ(r.t.services.shows.size(), 1u);
    EXPECT_EQ(r.t.services.shows[0].text, c.text);
    EXPECT_EQ(r.t.services.shows[0].left, 11970);
    EXPECT_EQ(r.t.services.shows[0].top, 7628) << "7627.5 twips, the half to the even neighbour";
    EXPECT_EQ(g.interlude.msgTimer.intervalMs, c.intervalMs) << "level " << c.level;
    EXPECT_TRUE(g.interlude.msgTimer.enabled);
    EXPECT_TRUE(g.interlude.shown);
    EXPECT_EQ(r.t.services.played, c.played);
    EXPECT_FALSE(g.tickClock.enabled);
    EXPECT_FALSE(g.battleTakesInput);
    EXPECT_TRUE(r.BattlefieldClear());
    EXPECT_EQ(r.observer.levels, std::vector<int>{c.level});
  }
}

TEST(InterludeTimer, EndsTheInterludeOnceAndStartsTheNextLevel) {
  Running r;
  r.t.g.w.levelNumber = 2;
  InterludeCreate(r.t.g);
  // Taken after InterludeCreate, so the later check sees that ending the interlude restarts the
  // tick clock's time base.
  const std::uint32_t clockGeneration = r.t.g.tickClock.generation;

  InterludeTimer(r.t.g);
  const Game& g = r.t.g;
  EXPECT_EQ(r.t.services.hides, 1);
  EXPECT_EQ(r.t.services.battleReturns, 1);
  EXPECT_FALSE(g.interlude.shown);
  EXPECT_FALSE(g.interlude.msgTimer.enabled);
  EXPECT_TRUE(g.battleTakesInput);
  EXPECT_TRUE(g.tickClock.enabled);
  EXPECT_GT(g.tickClock.generation, clockGeneration) << "the clock's time base restarts";
  EXPECT_EQ(g.w.enemyKinds, 5) << "level 2 has started";

  InterludeTimer(r.t.g);  // a late second firing does nothing
  EXPECT_EQ(r.t.services.hides, 1);
}

TEST(InterludeKeyPress, OnlyEscEndsTheProgram) {
  // Enter, space, both cases of P, zero and 255 must each leave the timer running and the program
  // alive.
  for (const int key : {13, 32, int{'p'}, int{'P'}, 0, 255}) {
    Running r;
    r.t.g.w.levelNumber = 3;
    InterludeCreate(r.t.g);
    InterludeKeyPress(r.t.g, key);
    EXPECT_EQ(r.t.services.ends, 0) << "key " << key;
    EXPECT_TRUE(r.t.g.interlude.msgTimer.enabled);
  }
  Running r;
  r.t.g.w.levelNumber = 3;
  InterludeCreate(r.t.g);
  InterludeKeyPress(r.t.g, 27);
  EXPECT_EQ(r.t.services.ends, 1);
  EXPECT_TRUE(r.t.g.ended);
  // Once Esc has set ended, a pending timer firing must not hide anything.
  InterludeTimer(r.t.g);
  EXPECT_EQ(r.t.services.hides, 0) << "nothing runs after the program has ended";
}

TEST(InterludeCreate, ASecondCreateShowsTheNewerNumberAndStartsTheTimerOver) {
  Running r;
  r.t.g.w.levelNumber = 2;
  InterludeCreate(r.t.g);
  // The timer's generation changes on each restart, so a larger value after the second create
  // proves the timer started over.
  const std::uint32_t first = r.t.g.interlude.msgTimer.generation;
  r.PutSpritesOnTheBattlefield();
  r.t.g.w.levelNumber = 3;
  InterludeCreate(r.t.g);

  ASSERT_EQ(r.t.services.shows.size(), 2u);
  EXPECT_EQ(r.t.services.shows[1].text, "Well done! You're good enough for level  3 !");
  EXPECT_GT(r.t.g.interlude.msgTimer.generation, first);
  EXPECT_EQ(r.t.g.interlude.msgTimer.intervalMs, 3000);
  EXPECT_EQ(r.t.services.played.size(), 1u) << "the call plays only for level 2";
  EXPECT_TRUE(r.BattlefieldClear());
  EXPECT_EQ(r.observer.levels, (std::vector<int>{2, 3}));
}

}  // namespace
}  // namespace lv
