#include "game/basics.h"

#include <cmath>

namespace lv {

std::int64_t RoundHalfEven(double value) {
  const double below = std::floor(value);
  const double diff = value - below;
  auto result = static_cast<std::int64_t>(below);
  if (diff > 0.5 || (diff == 0.5 && (result % 2) != 0)) {
    ++result;
  }
  return result;
}

std::int64_t FloorToInt(double value) { return static_cast<std::int64_t>(std::floor(value)); }

}  // namespace lv
