#pragma once
// Steps of the battle's 16-bit counters that never leave the 16-bit range: a count at its limit
// stays there instead of wrapping (nothing is ever stored out of range).

#include <cstdint>
#include <limits>

namespace lv {

constexpr std::int16_t Increment16(std::int16_t value) {
  return value == std::numeric_limits<std::int16_t>::max() ? value : static_cast<std::int16_t>(value + 1);
}

constexpr std::int16_t Decrement16(std::int16_t value) {
  return value == std::numeric_limits<std::int16_t>::min() ? value : static_cast<std::int16_t>(value - 1);
}

}  // namespace lv
