#include "base/basics.h"

#include <cmath>
#include <cstdint>

namespace lv {

namespace {

// Values beyond the 64-bit range (or not a number) cannot be converted; they saturate (NaN gives 0),
// and every 16-bit range check then refuses them.
bool OutOfRange(double value, std::int64_t& saturated) {
  if (std::isnan(value)) {
    saturated = 0;
    return true;
  }
  if (value >= 9.2e18 || value <= -9.2e18) {
    saturated = value > 0 ? INT64_MAX : INT64_MIN;
    return true;
  }
  return false;
}

}  // namespace

std::int64_t RoundHalfEven(double value) {
  std::int64_t saturated = 0;
  if (OutOfRange(value, saturated)) return saturated;
  const double below = std::floor(value);
  const double diff = value - below;
  auto result = static_cast<std::int64_t>(below);
  if (diff > 0.5 || (diff == 0.5 && (result % 2) != 0)) {
    ++result;
  }
  return result;
}

std::int64_t FloorToInt(double value) {
  std::int64_t saturated = 0;
  if (OutOfRange(value, saturated)) return saturated;
  return static_cast<std::int64_t>(std::floor(value));
}

}  // namespace lv
