// Speed of one main tick on a real battlefield: a typical moment of play, and the worst moment the
// tables allow (every laser slot flying down, 500 enemies on screen, no kill that ends the level).

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <memory>

#include "game/combat.h"
#include "game/game.h"
#include "game/tick.h"

namespace {

using lv::Game;

// A started two-player game on a 1920 x 1080 screen with the clock running, before any enemy.
std::unique_ptr<Game> Battlefield(lv::Random& rng) {
  auto g = std::make_unique<Game>();
  g->services.rng = &rng;
  lv::World& w = g->w;
  w.windowWidth = w.screenWidth = 1920 * lv::tuning::kTwipsPerPixel;
  w.windowHeight = w.screenHeight = 1080 * lv::tuning::kTwipsPerPixel;
  w.largestSpawnX = w.screenWidth - lv::tuning::kEnemyWidth[1];
  w.planeHalfWidth = 450;
  w.enemyHalfWidth = 375;
  w.enemyHalfHeight = 495;
  lv::InitHitPoints(w);
  w.levelNumber = 1;
  w.enemyKinds = 5;
  w.enemyFire = true;
  w.mode.twoPlayersLocal = true;
  for (int p = 0; p < 2; ++p) {
    w.players[static_cast<std::size_t>(p)].alive = true;
    w.players[static_cast<std::size_t>(p)].inGame = true;
    w.players[static_cast<std::size_t>(p)].lives = 3;
    w.sprites[lv::SpriteKind::Plane].Get(p)->Show();
  }
  w.sprites[lv::SpriteKind::Plane].Get(1)->SetLeft(w.screenWidth / 2);
  w.firstLiveEnemy = 1;
  w.ticksSinceSpawn = 1;  // no spawn beat in the timed tick
  g->tickClock.SetInterval(lv::tuning::kTickMs);
  g->tickClock.SwitchOn();
  return g;
}

int Uniform(lv::SplitMix64& layout, int from, int to) {
  return from + static_cast<int>(layout.Next() * (to - from));
}

// Enemies in slots 1..count, on screen and alive, spread over the width and the lower screen.
void AddEnemies(Game& g, lv::SplitMix64& layout, int count) {
  lv::World& w = g.w;
  for (int n = 1; n <= count; ++n) {
    w.enemyCount = static_cast<std::int16_t>(n);
    lv::SpawnEnemy(w, n, Uniform(layout, 0, lv::tuning::kEnemyKinds));
    lv::EnemySlot& e = w.enemies[static_cast<std::size_t>(n)];
    lv::Sprite* s = w.Resolve(e.sprite);
    s->SetLeft(Uniform(layout, 0, w.largestSpawnX));
    s->SetTop(Uniform(layout, 1500, w.screenHeight - 100));
    s->Show();
    e.alive = e.shown = true;
    e.speed = static_cast<std::int16_t>(Uniform(layout, 80, 130));
  }
}

// Lasers as a flood of shots leaves them: fired from everywhere along the top, spread down the
// screen. Every `enemyEvery`-th one flies up from an enemy's height instead.
void AddLasers(Game& g, lv::SplitMix64& layout, int count, int enemyEvery) {
  lv::World& w = g.w;
  for (int i = 0; i < count; ++i) {
    const int left = Uniform(layout, 0, w.screenWidth);
    const int top = Uniform(layout, 1190, w.screenHeight);
    if (enemyEvery > 0 && i % enemyEvery == 0) {
      lv::FireEnemyLaser(g, left, top);
    } else {
      lv::FirePlayerLaser(g, left, top);
    }
  }
}

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The reported time is the CPU time of the tick's own thread: the machine is shared, and time the
// thread spends descheduled is not the tick's. The wall-clock time is reported beside it (wall_us).
void RunTicks(benchmark::State& state, const Game& start, lv::SplitMix64& rng) {
  auto g = std::make_unique<Game>(start);
  double wallSeconds = 0;
  for (auto _ : state) {
    *g = start;  // restored outside the timed part
    rng.Randomize(7);
    const auto wallBegin = std::chrono::steady_clock::now();
    const double cpuBegin = ThreadCpuSeconds();
    lv::MainTick(*g);
    const double cpuEnd = ThreadCpuSeconds();
    const auto wallEnd = std::chrono::steady_clock::now();
    state.SetIterationTime(cpuEnd - cpuBegin);
    wallSeconds += std::chrono::duration<double>(wallEnd - wallBegin).count();
    benchmark::DoNotOptimize(g->w.killCount);
  }
  state.counters["wall_us"] = benchmark::Counter(wallSeconds * 1e6 / static_cast<double>(state.iterations()));
}

void BM_TypicalTick(benchmark::State& state) {
  lv::SplitMix64 rng(7);
  lv::SplitMix64 layout(2024);
  const auto start = Battlefield(rng);
  AddEnemies(*start, layout, 20);
  AddLasers(*start, layout, 100, 5);
  RunTicks(state, *start, rng);
}

// All 16001 slots hold player lasers and slots 1..500 unfinished enemies; the kill list is empty,
// so no kill ends the level and every laser is resolved.
void BM_WorstTick(benchmark::State& state) {
  lv::SplitMix64 rng(7);
  lv::SplitMix64 layout(2024);
  const auto start = Battlefield(rng);
  AddEnemies(*start, layout, lv::tuning::kMaxEnemiesPerLevel);
  start->w.laserCursor = lv::tuning::kLaserSlots - 1;  // so the first shot takes slot 0
  AddLasers(*start, layout, lv::tuning::kLaserSlots, 0);
  RunTicks(state, *start, rng);
}

}  // namespace

BENCHMARK(BM_TypicalTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorstTick)->UseManualTime()->Unit(benchmark::kMicrosecond);
