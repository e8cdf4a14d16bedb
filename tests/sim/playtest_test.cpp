// The playtest: a simple pilot plays a data file through level ends, and its report says where
// each game ended and how long each level took.

#include "playtest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/data_file_builder.h"

namespace lv::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Playtest, APilotPlaysThroughALevelEndIntoTheNext) {
  const Bytes file = test::CompiledLevels(
      "level 1\ninit lives 3\ninit enemy-kinds 1\nkill 2 next-level\n"
      "level 2\ninit lives 4\nexclude 7\n");
  const std::vector<PlaytestRun> runs = Playtest(file, 2, 600);
  ASSERT_EQ(runs.size(), 2u);
  for (const PlaytestRun& run : runs) {
    ASSERT_EQ(run.levels.size(), 2u) << PlaytestReport(runs);
    EXPECT_EQ(run.levels[0].livesAtStart, 3);
    EXPECT_EQ(run.levels[1].levelNumber, 2);
    EXPECT_EQ(run.levels[1].livesAtStart, 4);
    EXPECT_LE(run.levels[0].ticks + run.levels[1].ticks, 600);
    // The level's own count starts again at the level start; the game's goes on, as the best runs
    // count it.
    EXPECT_EQ(run.runKills, 2 + run.lastKillCount);
  }
  EXPECT_EQ(PlaytestReport(runs).substr(0, 8), "seed 1: ") << PlaytestReport(runs);
}

// A level that never ends, with lives to spare: the tick limit ends the game, and every tick of it
// counts as play of level 1 (100 ticks of 50 ms are 5 seconds).
TEST(Playtest, TheTickLimitEndsAGameStillFlying) {
  const std::vector<PlaytestRun> runs =
      Playtest(test::CompiledLevels("level 1\ninit lives 99\nexclude 7\n"), 1, 100);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_FALSE(runs[0].outOfLives);
  ASSERT_EQ(runs[0].levels.size(), 1u);
  EXPECT_EQ(runs[0].levels[0].ticks, 100);
  const std::string report = PlaytestReport(runs);
  const std::string kills = std::to_string(runs[0].lastKillCount);
  EXPECT_EQ(report, "seed 1: still flying in level 1 with " + kills + " kills in that level, " + kills +
                        " in the game; seconds per level: 1=5\n");
}

TEST(Playtest, AFileTheGameRefusesIsReportedAsRefusedNotAsPlayed) {
  Bytes file = test::CompiledLevels("level 1\ninit lives 3\nexclude 7\n");
  PutByte(file, 1, 'q');
  const std::vector<PlaytestRun> runs = Playtest(file, 1, 600);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_TRUE(runs[0].refused);
  EXPECT_EQ(PlaytestReport(runs), "seed 1: the game refuses the file (\"Corrupt game file!\")\n");
}

}  // namespace
}  // namespace lv::sim
