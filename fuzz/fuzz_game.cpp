// Any bytes as arcade.dat, played: the game starts, runs ticks with the fire button held and the
// mouse sweeping, passes each interlude, and must never crash, hang or step out of bounds.
// The first byte picks one or two players, the next eight seed the random numbers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/tuning.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/random.h"
#include "game/start.h"
#include "headless/headless.h"

namespace {

constexpr int kTicks = 500;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  const bool twoPlayers = data[0] & 1;
  std::uint64_t seed = 0;
  std::memcpy(&seed, data + 1, sizeof seed);
  // The seed stands in for the seconds since midnight, which the game start seeds its generator with.
  lv::HeadlessGame rig("/game", std::vector<std::uint8_t>(data + 9, data + size), seed % 86400);
  lv::Game* g = rig.g.get();
  g->w.screenWidth = 1920 * lv::tuning::kTwipsPerPixel;
  g->w.screenHeight = 1080 * lv::tuning::kTwipsPerPixel;
  g->w.mode = lv::GameMode{twoPlayers, false, false};

  lv::InitGame(*g);
  lv::SplitMix64 hand(seed ^ 0x5eed);
  for (int t = 0; t < kTicks && !g->ended && !rig.quiet.ended; ++t) {
    // Now and then both planes come back, so that later levels are reached too.
    if (data[0] & 2 && t % 200 == 0) {
      for (char c : std::string("gossamer")) lv::DeliverKeyPress(*g, c);
    }
    lv::DeliverMouseMove(*g,
                         static_cast<std::int32_t>(hand.NextBits() % (1920 * lv::tuning::kTwipsPerPixel)));
    lv::DeliverKeyDown(*g, (hand.NextBits() & 1) ? lv::kKeyLeft : lv::kKeyRight);
    lv::DeliverKeyDown(*g, lv::kKeyEnter);
    lv::DeliverMouseDown(*g);
    lv::StepInterludeTimer(*g);
    lv::StepMainTick(*g);
  }
  return 0;
}
