#pragma once
// The game's random numbers. One generator per game; tests and recorded games script the draws.

#include <cstdint>

namespace lv {

class Random {
 public:
  virtual ~Random() = default;
  // Seeds the generator (the game start passes the seconds since midnight).
  virtual void Randomize(std::uint64_t seed) = 0;
  // A uniform number in [0, 1).
  virtual double Next() = 0;
};

// SplitMix64: state s starts at the seed; each step adds 0x9E3779B97F4A7C15, mixes, and the draw
// is the top 53 bits divided by 2^53.
class SplitMix64 : public Random {
 public:
  explicit SplitMix64(std::uint64_t seed = 0) : state_(seed) {}
  void Randomize(std::uint64_t seed) override { state_ = seed; }
  double Next() override;
  std::uint64_t NextBits();

 private:
  std::uint64_t state_;
};

}  // namespace lv
