#pragma once
// Small shared vocabulary of the game: 16-bit flags and the rounding rules.

#include <cstdint>

namespace lv {

// A flag holds -1 for true and 0 for false. A test against true is a test for exactly -1.
using Flag = std::int16_t;
inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

constexpr Flag ToFlag(bool value) { return value ? kTrue : kFalse; }
constexpr bool IsTrue(Flag flag) { return flag == kTrue; }

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
std::int64_t RoundHalfEven(double value);

// Largest integer not above value.
std::int64_t FloorToInt(double value);

// True when value fits a 16-bit signed integer.
constexpr bool FitsInt16(std::int64_t value) { return value >= -32768 && value <= 32767; }

}  // namespace lv
