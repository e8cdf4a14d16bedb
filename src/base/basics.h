#pragma once
// Small shared vocabulary of the game: the rounding rules.

#include <cstdint>

namespace lv {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t RoundHalfEven(double value);

// Largest integer not above value.
std::int64_t FloorToInt(double value);

// True when value fits a 16-bit signed integer.
constexpr bool FitsInt16(std::int64_t value) { return value >= -32768 && value <= 32767; }

}  // namespace lv
