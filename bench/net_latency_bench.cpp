// How long a message takes from the sender's Send to the moment the other game has applied it:
// two links of the game's own socket layer over loopback, the receiving side a game whose remote
// plane moves by each "FRIEND". Reports the median and the 99th percentile in microseconds.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/peer.h"
#include "platform/net_link.h"
#include "qt_app.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until `done` or five seconds have passed.
template <typename Done>
bool Spin(Done done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 5000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  }
  return true;
}

void BM_LoopbackLatency(benchmark::State& state) {
  lv::bench::EnsureGuiApplication();
  lv::Game receiver;
  bool accepted = false;
  lv::QtNetLink::Events hostEvents;
  hostEvents.connectionRequest = [&] { accepted = true; };
  hostEvents.dataArrival = [&](std::string_view bytes) { lv::PeerDataArrival(receiver, bytes); };
  lv::QtNetLink host(std::move(hostEvents));
  lv::QtNetLink joiner(lv::QtNetLink::Events{});
  if (!host.Listen(0)) {
    state.SkipWithError("cannot listen on loopback");
    return;
  }
  joiner.Connect("127.0.0.1", host.ListenPort());
  if (!Spin([&] { return accepted && joiner.IsConnected(); })) {
    state.SkipWithError("no loopback connection");
    return;
  }
  const lv::Sprite& remotePlane = *receiver.w.sprites[lv::SpriteKind::Plane].Get(1);
  std::vector<double> micros;
  std::int32_t left = 0;
  for (auto _ : state) {
    left = left % 20000 + 15;  // a new place each time, so that its arrival shows
    const std::string message = "FRIEND  " + std::to_string(left);
    const auto sent = Clock::now();
    joiner.Send(message);
    if (!Spin([&] { return remotePlane.Left() == left; })) {
      state.SkipWithError("a message did not arrive");
      return;
    }
    micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
  }
  std::sort(micros.begin(), micros.end());
  if (micros.empty()) return;
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_LoopbackLatency)->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
