#include "playtest.h"

#include <cstdlib>
#include <sstream>

#include "game/controls.h"
#include "game/game.h"
#include "game/headless.h"
#include "game/random.h"
#include "game/start.h"
#include "game/tick.h"
#include "levels/interlude.h"

namespace lv {

namespace {

constexpr char kFolder[] = "/playtest";

struct Box {
  std::int64_t left, right, top;
};

bool Overlaps(const Box& b, std::int64_t left, std::int64_t right) {
  return b.right >= left && b.left <= right;
}

// Aims at the live enemy nearest the planes that is still far enough below to be shot, and moves
// aside when an enemy laser or an enemy near the top lies in the plane's column.
std::int32_t PilotX(const World& w) {
  const Sprite& plane = *w.Unit.Get(0);
  const std::int64_t planeBottom = std::int64_t{plane.Top()} + plane.Height();
  std::vector<Box> enemies;
  std::vector<Box> threats;
  const Box* target = nullptr;
  for (std::int32_t s = std::max(1, w.firstLiveEnemy); s <= w.enemyCount && s < tuning::kEnemySlots; ++s) {
    const EnemySlot& e = w.enemies[static_cast<std::size_t>(s)];
    const Sprite* sprite = w.Resolve(e.sprite);
    if (sprite == nullptr || !IsTrue(e.alive) || IsTrue(e.exploding) || !sprite->Visible()) continue;
    enemies.push_back({sprite->Left(), std::int64_t{sprite->Left()} + sprite->Width(), sprite->Top()});
  }
  for (const LaserSlot& laser : w.lasers) {
    const Sprite* sprite = w.Resolve(laser.sprite);
    if (!IsTrue(laser.active) || laser.velocity >= 0 || sprite == nullptr) continue;
    threats.push_back({sprite->Left(), std::int64_t{sprite->Left()} + sprite->Width(), sprite->Top()});
  }
  for (const Box& e : enemies) {
    if (e.top < planeBottom + 2500) threats.push_back(e);
    if (e.top >= planeBottom + 3000 && (target == nullptr || e.top < target->top)) target = &e;
  }
  const std::int64_t want =
      target != nullptr ? (target->left + target->right) / 2 : plane.Left() + plane.Width() / 2;
  std::int64_t best = want;
  std::int64_t bestScore = -1;
  for (const std::int64_t dx : {0, 1200, -1200, 2400, -2400, 3600, -3600, 6000, -6000}) {
    const std::int64_t left = want + dx - plane.Width() / 2 - 150;
    const std::int64_t right = want + dx + plane.Width() / 2 + 150;
    std::int64_t score = std::abs(dx) / 100;
    if (left < 0 || right > w.screenWidth) score += 100000;
    for (const Box& t : threats) {
      if (t.top > -500 && t.top < planeBottom + 5000 && Overlaps(t, left, right)) score += 1000;
    }
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = want + dx;
    }
  }
  return static_cast<std::int32_t>(best);
}

PlaytestRun PlayOne(const std::vector<std::uint8_t>& dataFile, std::uint64_t seed, std::int64_t maxTicks) {
  SplitMix64 rng;
  OneFile files(ProgramPath(kFolder, "\\arcade.dat"), dataFile);
  HeadlessServices silent;
  silent.record = false;
  Game g;
  silent.Attach(g);
  g.services.audio = nullptr;  // no sound files: nothing to play
  g.services.rng = &rng;
  g.services.files = &files;
  g.services.programFolder = kFolder;
  g.services.secondsSinceMidnight = [seed] { return seed; };
  g.w.screenWidth = 1920 * 15;
  g.w.screenHeight = 1080 * 15;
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
    if (!g.MainAutomation.enabled) break;
    DeliverMouseMove(g, PilotX(g.w));
    if (tick % 2 == 0) DeliverMouseDown(g);
    StepMainTick(g);
    ++run.levels.back().ticks;
    if (!IsTrue(g.w.players[0].inGame)) {
      run.outOfLives = true;
      break;
    }
  }
  run.lastKillCount = g.w.killCount;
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
        << last.levelNumber << " after " << run.lastKillCount << " kills; seconds per level:";
    for (const PlaytestLevel& level : run.levels) {
      out << " " << level.levelNumber << "=" << level.ticks / 20;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace lv
