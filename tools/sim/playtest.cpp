#include "playtest.h"

#include <sstream>

#include "game/game.h"
#include "game/interlude.h"
#include "game/start.h"
#include "game/tick.h"
#include "headless/autopilot.h"
#include "headless/headless.h"

namespace lv::sim {

namespace {

constexpr char kFolder[] = "/playtest";

PlaytestRun PlayOne(const std::vector<std::uint8_t>& dataFile, std::uint64_t seed, std::int64_t maxTicks) {
  HeadlessGame rig(kFolder, dataFile, seed);
  Game& g = *rig.g;
  g.services.audio = nullptr;  // no sound files: nothing to play
  g.w.screenWidth = 1920 * tuning::kTwipsPerPixel;
  g.w.screenHeight = 1080 * tuning::kTwipsPerPixel;
  InitGame(g);

  PlaytestRun run;
  run.seed = seed;
  run.refused = g.ended;
  run.levels.push_back({g.w.levelNumber, 0, g.w.players[0].lives});
  for (std::int64_t tick = 0; tick < maxTicks && !g.ended; ++tick) {
    if (g.interlude.shown) {
      StepInterludeTimer(g);  // the interlude's time does not count as play
      run.levels.push_back({g.w.levelNumber, 0, g.w.players[0].lives});
    }
    if (!g.tickClock.enabled) break;
    FlyAutopilot(g, tick);
    StepMainTick(g);
    ++run.levels.back().ticks;
    if (!g.w.players[0].inGame) {
      run.outOfLives = true;
      break;
    }
  }
  run.lastKillCount = g.w.killCount;
  run.runKills = g.w.runKills;
  return run;
}

}  // namespace

std::vector<PlaytestRun> Playtest(const std::vector<std::uint8_t>& dataFile, int seeds,
                                  std::int64_t maxTicks) {
  std::vector<PlaytestRun> runs;
  for (int seed = 1; seed <= seeds; ++seed) {
    runs.push_back(PlayOne(dataFile, static_cast<std::uint64_t>(seed), maxTicks));
  }
  return runs;
}

std::string PlaytestReport(const std::vector<PlaytestRun>& runs) {
  std::ostringstream out;
  for (const PlaytestRun& run : runs) {
    if (run.refused) {
      out << "seed " << run.seed << ": the game refuses the file (\"Corrupt game file!\")\n";
      continue;
    }
    const PlaytestLevel& last = run.levels.back();
    out << "seed " << run.seed << ": " << (run.outOfLives ? "out of lives" : "still flying") << " in level "
        << last.levelNumber << " with " << run.lastKillCount << " kills in that level, " << run.runKills
        << " in the game; seconds per level:";
    for (const PlaytestLevel& level : run.levels) {
      out << " " << level.levelNumber << "=" << level.ticks / 20;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace lv::sim
