#pragma once
// A quick playtest of a data file: a simple pilot plays single-player games on it, each from its
// own seed, with no windows and no sound, so a level designer sees how far play gets and how long
// each level lasts. Unlike a scenario, nothing is recorded: the pilot decides every move.

#include <cstdint>
#include <string>
#include <vector>

namespace lv::sim {

struct PlaytestLevel {
  int levelNumber = 0;
  std::int64_t ticks = 0;  // from the level start to its end (or to the end of the run)
  int livesAtStart = 0;
};

struct PlaytestRun {
  std::uint64_t seed = 0;
  std::vector<PlaytestLevel> levels;  // in the order played
  int lastKillCount = 0;              // the last level's kill count, as its script counts (and may set) it
  std::int32_t runKills = 0;          // enemies destroyed in the whole game, as the best runs count them
  bool outOfLives = false;            // false: the tick limit ended the run
  bool refused = false;  // the game start refused the file ("Corrupt game file!"): nothing played
};

// Plays from seed 1 to `seeds`, each game for at most `maxTicks` main ticks on a 1920 x 1080 screen.
std::vector<PlaytestRun> Playtest(const std::vector<std::uint8_t>& dataFile, int seeds,
                                  std::int64_t maxTicks);

std::string PlaytestReport(const std::vector<PlaytestRun>& runs);

}  // namespace lv::sim
