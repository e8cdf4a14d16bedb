#include "game/random.h"

namespace lv {

std::uint64_t SplitMix64::NextBits() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

double SplitMix64::Next() {
  return static_cast<double>(NextBits() >> 11) / 9007199254740992.0;  // 2^53
}

}  // namespace lv
