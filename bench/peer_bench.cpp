// Speed of the network reader: a long stream of mixed messages from the host, in arrivals of about
// 4 KiB as the socket layer hands them over, read and applied by the joining side.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless.h"
#include "game/random.h"
#include "game/start.h"
#include "levels/datafile_writer.h"
#include "net/messages.h"
#include "game/peer.h"

namespace {

constexpr int kMessages = 100000;
constexpr std::size_t kArrivalBytes = 4096;

struct JoiningSide {
  JoiningSide() {
    g->w.mode = lv::GameMode{false, true, false};
    lv::InitGame(*g);
    lv::PeerDataArrival(*g, "BE 1");
  }
  lv::HeadlessGame rig{"/game", lv::WriteDataFile({0, {}, {7}})};
  lv::Game* g = rig.g.get();
};

// Mostly positions and shots, as a battle sends them; 400 spawns among them, so that every enemy
// shot finds an enemy; a few hits that do nothing (outcome 5), so the remote plane stays.
std::vector<std::string> MixedStream() {
  using lv::MessageKind;
  lv::SplitMix64 mix(7);
  std::vector<std::string> arrivals(1);
  int spawned = 0;
  for (int i = 0; i < kMessages; ++i) {
    const int left = static_cast<int>(mix.NextBits() % 28000);
    lv::PeerMessage m;
    if (i % 250 == 0 && spawned < 400) {
      m = {MessageKind::Spawn, static_cast<int>(mix.NextBits() % 3), left, ++spawned};
    } else {
      switch (mix.NextBits() % 10) {
        case 0:
        case 1:
        case 2:
        case 3:
          m = {MessageKind::Position, 0, left, 0};
          break;
        case 4:
        case 5:
          m = {MessageKind::PlayerShot, 0, left, 0};
          break;
        case 6:
        case 7:
          m = {MessageKind::EnemyShot, 1 + static_cast<int>(mix.NextBits() % spawned), 0, 0};
          break;
        default:
          m = {MessageKind::Hit, 5, 0, 0};
          break;
      }
    }
    if (arrivals.back().size() >= kArrivalBytes) arrivals.emplace_back();
    arrivals.back() += lv::WriteMessage(m);
  }
  return arrivals;
}

void BM_ReadAndApplyMessages(benchmark::State& state) {
  const std::vector<std::string> arrivals = MixedStream();
  for (auto _ : state) {
    state.PauseTiming();
    auto side = std::make_unique<JoiningSide>();
    state.ResumeTiming();
    for (const std::string& arrival : arrivals) lv::PeerDataArrival(*side->g, arrival);
    benchmark::DoNotOptimize(side->g->w.laserCursor);
    state.PauseTiming();
    side.reset();
    state.ResumeTiming();
  }
  state.counters["messages"] =
      benchmark::Counter(static_cast<double>(kMessages) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_ReadAndApplyMessages)->Unit(benchmark::kMillisecond);
