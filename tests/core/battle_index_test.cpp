// The column index of the enemies must give exactly the battle a plain scan of every enemy slot
// gives: the same hits in the same order. The same scenarios run on twin games, one with each,
// and the whole state is compared after every tick.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle_fixture.h"
#include "game/laser_targets.h"
#include "support/data_file_builder.h"

namespace lv::test {
namespace {

// The rule as written: every slot from firstLiveEnemy to enemyCount, read afresh for each laser.
class PlainScan : public LaserTargets {
 public:
  // Build only remembers the world, so every later Near reads the enemy slots as they stand at
  // that moment, not as they stood when the tick began.
  void Build(World& w) override { w_ = &w; }
  // Ignores its argument: every slot from firstLiveEnemy through enemyCount inclusive whose sprite
  // still resolves, in rising slot order. The index must yield the same enemies in the same order.
  std::span<LaserTarget> Near(std::int32_t) override {
    // The span handed back points into all_, so it holds only until the next Near refills it.
    all_.clear();
    for (int m = w_->firstLiveEnemy; m <= w_->enemyCount; ++m) {
      if (Sprite* s = w_->Resolve(w_->enemies[static_cast<std::size_t>(m)].sprite)) {
        all_.push_back(LaserTarget{m, s});
      }
    }
    return all_;
  }
  // Nothing is cached, so there is nothing to keep.
  void Keep(std::int32_t, std::size_t) override {}

 private:
  World* w_ = nullptr;
  std::vector<LaserTarget> all_;
};

// Counts each draw, so the snapshots also compare how many random numbers each twin used, not only
// what those draws led to.
class CountingRandom : public Random {
 public:
  explicit CountingRandom(std::uint64_t seed) : inner_(seed) {}
  // Reseeding is ignored, so both twins, seeded alike, keep drawing one and the same sequence.
  void Randomize(std::uint64_t) override {}
  double Next() override {
    ++draws;
    return inner_.Next();
  }
  int draws = 0;

 private:
  SplitMix64 inner_;
};

void DumpArray(std::vector<std::string>& out, const std::string& name, const SpriteArray& array) {
  array.ForEach([&](int i, const Sprite& s) {
    std::ostringstream line;
    line << name << "(" << i << ") " << s.Left() << "," << s.Top() << " visible " << s.Visible();
    out.push_back(line.str());
  });
}

// The state of one game as lines of text, so two games compare line by line and a failure shows
// the first line that differs. Every enemy slot is listed, not only those up to enemyCount, and
// sounds and messages keep their order, so order is compared as well as counts.
std::vector<std::string> Snapshot(const Battle& b, const CountingRandom& rng) {
  const World& w = b.g.w;
  std::vector<std::string> out;
  std::ostringstream head;
  head << "draws " << rng.draws << " tick " << w.ticksSinceSpawn << " enemies " << w.enemyCount << " first "
       << w.firstLiveEnemy << " kills " << w.killCount << " cursor " << w.laserCursor << " level "
       << w.levelNumber << " triple " << w.tripleShot << " clock " << b.g.tickClock.enabled << " interlude "
       << b.g.interlude.shown << " sounds " << b.sounds.offered.size() << " messages "
       << b.services.messages.size();
  out.push_back(head.str());
  for (int p = 0; p < 2; ++p) {
    const PlayerState& s = w.players[static_cast<std::size_t>(p)];
    std::ostringstream line;
    line << "plane " << p << " " << s.alive << s.inGame << s.stoned << " lives " << s.lives << " death "
         << s.deathCounter << " phase " << s.phase << " base " << w.baseLeft[static_cast<std::size_t>(p)];
    out.push_back(line.str());
  }
  for (std::size_t m = 0; m < w.enemies.size(); ++m) {
    const EnemySlot& e = w.enemies[m];
    std::ostringstream line;
    line << "enemy " << m << " " << e.kind << " hp " << e.hitPoints << " " << e.alive << e.shown
         << e.exploding << e.finished << " speed " << e.speed << " count " << e.explosionCounter;
    out.push_back(line.str());
  }
  for (std::size_t i = 0; i < w.lasers.size(); ++i) {
    const LaserSlot& l = w.lasers[i];
    // A slot that is neither active nor holding a sprite is skipped; one that is inactive but
    // still holds a sprite is listed, so a sprite left behind shows up.
    if (!l.active && !l.sprite.IsSet()) continue;
    std::ostringstream line;
    line << "laser " << i << " " << l.active << " v " << l.velocity << " sprite "
         << static_cast<int>(l.sprite.kind) << ":" << l.sprite.index;
    out.push_back(line.str());
  }
  for (int kind = 0; kind < kSpriteKinds; ++kind) {
    DumpArray(out, std::string(kSpriteKindFacts[static_cast<std::size_t>(kind)].designName),
              w.sprites[static_cast<SpriteKind>(kind)]);
  }
  for (int id : b.sounds.offered) out.push_back("sound " + std::to_string(id));
  for (const std::string& text : b.services.messages) out.push_back("message " + text);
  return out;
}

struct Scenario {
  const char* name;
  int enemies;
  int playerLasers;
  int enemyLasers;
  int columns;  // enemies and lasers keep to this many columns (0: anywhere on the screen)
  int ticks;
  bool planesFire;  // both planes fire at every tick, triple shots on
  std::vector<ScriptRecord> killList;
  int levelAtEnd;
  bool edgeLasers = false;  // four lasers on the edges of each enemy's columns, inside and just outside
};

// Truncates r * (to - from) and adds it to from, so a draw r in [0, 1) gives from through to - 1.
// Example: Uniform(-600, 600) with r = 0.25 gives -600 + 300 = -300.
int Uniform(SplitMix64& layout, int from, int to) {
  return from + static_cast<int>(layout.Next() * (to - from));
}

int Column(SplitMix64& layout, const Scenario& s, int width) {
  if (s.columns == 0) return Uniform(layout, -2000, width + 2000);
  return 3000 + 7000 * Uniform(layout, 0, s.columns) + Uniform(layout, -600, 600);
}

// The layout comes from its own generator seeded 99, apart from the game's draws, so twins given
// one scenario get identical enemies, wave entries and lasers; the wave entries the fixture kept
// aside are laid anew.
void Lay(Battle& b, const Scenario& s, CountingRandom& rng) {
  World& w = b.g.w;
  b.g.services.rng = &rng;
  b.g.script.killList = s.killList;
  w.enemyFire = true;
  w.tripleShot = s.planesFire;
  // The second player is made alive and in the game, with its plane shown, so both planes take
  // part.
  b.Player(1).alive = b.Player(1).inGame = true;
  b.Plane(1).Show();
  SplitMix64 layout(99);
  for (WaveEntry& entry : w.wave)
    entry = WaveEntry{static_cast<std::int16_t>(Uniform(layout, 0, 5)), Column(layout, s, w.largestSpawnX), 100};
  // Kinds 0 to 4, tops from -500 to 15999 and speeds from 80 to 129.
  for (int n = 0; n < s.enemies; ++n) {
    b.AddEnemy(Uniform(layout, 0, 5), Column(layout, s, w.largestSpawnX), Uniform(layout, -500, 16000),
               Uniform(layout, 80, 130));
  }
  for (int n = 1; s.edgeLasers && n <= w.enemyCount; ++n) {
    const Sprite& e = b.EnemySprite(n);
    // The enemy's left edge and one past it, and its right edge less 76 and less 75, all at the
    // enemy's top.
    for (int left : {e.Left(), e.Left() + 1, e.Left() + e.Width() - 76, e.Left() + e.Width() - 75}) {
      FirePlayerLaser(b.g, left, e.Top());
    }
  }
  // The first playerLasers are fired as player lasers, the rest as enemy lasers; their columns
  // span the screen width rather than the spawn width, shifted 300 right.
  for (int i = 0; i < s.playerLasers + s.enemyLasers; ++i) {
    const int left = Column(layout, s, w.screenWidth) + 300;
    const int top = Uniform(layout, -300, 16500);
    i < s.playerLasers ? FirePlayerLaser(b.g, left, top) : FireEnemyLaser(b.g, left, top);
  }
}

TEST(LaserTargets, ColumnIndexGivesTheSameBattleAsAPlainScan) {
  const Scenario scenarios[] = {
      {"a flood over the whole screen", 500, 16001, 0, 0, 3, false, {}, 1},
      {"piles in three columns, everyone firing", 60, 300, 100, 3, 60, true, {}, 1},
      {"kill instructions, one unknown, then the level ends",
       120,
       2000,
       200,
       5,
       60,
       true,
       {Kill(4, kVarKillCount, 6), Kill(6, kVarTripleShot, 0), Record(kKillInstruction, 2, 9, 0, 0),
        KillNextLevel(9)},
       2},
      {"enemies scattered far beyond the screen", 80, 800, 0, 0, 10, true, {}, 1},
      {"lasers on the enemies' edges", 300, 0, 0, 0, 2, false, {}, 1, true},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    Battle indexed(true);
    Battle plain(true);
    CountingRandom indexedRng(5);
    CountingRandom plainRng(5);
    Lay(indexed, s, indexedRng);
    Lay(plain, s, plainRng);
    // Puts enemies 1 and 2 near the two ends of the 32-bit range and a laser 100 past the second's
    // left edge, so the index meets coordinates close to the limits.
    if (std::string(s.name).find("far beyond") != std::string::npos) {
      for (Battle* b : {&indexed, &plain}) {
        b->EnemySprite(1).SetLeft(-2'000'000'000);
        b->EnemySprite(2).SetLeft(2'000'000'000);
        FirePlayerLaser(b->g, 2'000'000'100, 200);
      }
    }
    PlainScan scan;
    for (int t = 1; t <= s.ticks; ++t) {
      // Both planes fire in both twins before each tick, in the same order, so the twins take
      // identical inputs.
      if (s.planesFire) {
        for (Battle* b : {&indexed, &plain}) {
          PlaneFires(b->g, 0);
          PlaneFires(b->g, 1);
        }
      }
      // A game ticks only while its tick clock is on; a twin whose clock went off stops, and the
      // snapshots agree only if the other stopped on the same tick.
      if (indexed.g.tickClock.enabled) MainTick(indexed.g);
      if (plain.g.tickClock.enabled) MainTick(plain.g, scan);
      const auto a = Snapshot(indexed, indexedRng);
      const auto b = Snapshot(plain, plainRng);
      // Sizes first, so the loop below never reads past the shorter snapshot; the head lines show
      // where the twins parted.
      ASSERT_EQ(a.size(), b.size()) << "tick " << t << ": " << a[0] << " / " << b[0];
      for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i], b[i]) << "tick " << t;
      }
    }
    // Twins that hit nothing would agree trivially, proving nothing about the index.
    EXPECT_GT(indexed.g.w.killCount, 0) << "the lasers hit nothing";
    EXPECT_EQ(indexed.g.w.levelNumber, s.levelAtEnd);
  }
}

// A message box opened inside a tick ("Unknown instruction #") may let another game of the same
// process tick (two games talking in one process). That tick must not disturb this one's targets.
TEST(LaserTargets, AnotherGamesTickInsideAMessageBoxLeavesThisTickAlone) {
  // The kill record is the one that opens the message box; the neighbour has another layout and
  // seed, so its tick moves other enemies.
  const Scenario mine{"mine", 200, 4000, 0, 4, 1, false, {Record(kKillInstruction, 1, 9, 0, 0)}, 1};
  const Scenario other{"other", 300, 6000, 0, 0, 1, false, {}, 1};
  Battle interrupted(true);
  Battle alone(true);
  Battle neighbour(true);
  CountingRandom interruptedRng(5);
  CountingRandom aloneRng(5);
  CountingRandom neighbourRng(6);
  Lay(interrupted, mine, interruptedRng);
  Lay(alone, mine, aloneRng);
  Lay(neighbour, other, neighbourRng);
  // The box's callback ticks the neighbour, indexed search and all, in the middle of the
  // interrupted game's own tick.
  interrupted.services.onMessage = [&](const std::string&) { MainTick(neighbour.g); };

  MainTick(interrupted.g);
  // The same game ticked without interruption gives the state the interrupted one must match.
  MainTick(alone.g);
  ASSERT_EQ(interrupted.services.messages.size(), 1u);
  // The neighbour's kills show its tick really ran inside the box.
  EXPECT_GT(neighbour.g.w.killCount, 0) << "the other game ticked inside the box";
  EXPECT_EQ(Snapshot(interrupted, interruptedRng), Snapshot(alone, aloneRng));
}

}  // namespace
}  // namespace lv::test
