/*
 * Tests the protocol's number text. NumberText writes a blank or a minus sign, then the digits,
 * with no zero before a leading point. ReadNumber reads from a 1-based position, skips blanks
 * before the number, and stops at the first character that cannot continue it. Huge and NaN values
 * must fall to bounds, and neither function may follow a decimal-comma locale.
 */
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/basics.h"

namespace lv {
namespace {

TEST(NumberText, WritesSignOrBlankBeforeDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {17, " 17"},
      {0, " 0"},
      {-350, "-350"},
      {5430, " 5430"},
      {32767, " 32767"},
      {-32768, "-32768"},
      {1.5, " 1.5"},
      {-0.25, "-.25"},
      {0.5, " .5"},
      {1.0 / 3, " .3333333"},
      {123456789, " 123456789"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  }
}

// In "CREATE  2, 5430# 17", position 11 is the blank after the comma, so the blank is skipped and
// 5430 is read. A start past the end, such as 3 in "5", gives 0, and a second point ends the
// number, so "1.2.3" gives 1.2.
TEST(ReadNumber, ReadsTheNumberAtAPosition) {
  const struct {
    const char* text;
    long long start;
    double value;
  } cases[] = {
      {"FRIEND  5430", 8, 5430},
      {"FRIEND -350", 8, -350},
      {"BE 1", 4, 1},
      {"HIT  0", 5, 0},
      {"version:7.5", 9, 7.5},
      {"version: 7", 9, 7},
      {"version:", 9, 0},
      {"version:\n", 9, 0},
      {"12abc", 1, 12},
      {"  +42x", 1, 42},
      {"1.2.3", 1, 1.2},
      {"-", 1, 0},
      {"abc", 1, 0},
      {"", 1, 0},
      {"5", 3, 0},
      {"CREATE  2, 5430# 17", 11, 5430},
      {".5", 1, 0.5},
      {"7 8", 1, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadNumber(c.text, c.start), c.value) << '"' << c.text << "\" at " << c.start;
  }
}

// Four hundred nines are beyond the largest double, yet the value read must stay finite and above
// 1e300, so range checks reject it. NaN rounds to 0, and flooring the negative clamps to
// INT64_MIN.
TEST(ReadNumber, HugeNumberStaysFiniteAndFailsEveryRangeCheck) {
  const std::string digits(400, '9');
  const double value = ReadNumber(digits, 1);
  EXPECT_TRUE(std::isfinite(value));
  EXPECT_GT(value, 1e300);
  EXPECT_FALSE(FitsInt16(RoundHalfEven(value)));
  EXPECT_FALSE(FitsInt16(RoundHalfEven(-value)));
  EXPECT_EQ(RoundHalfEven(std::nan("")), 0);
  EXPECT_EQ(FloorToInt(-value), INT64_MIN);
}

// The Qt program takes the desktop's locale, and a German one makes C's own number functions write
// and read decimal commas. The game's numbers keep their "." (the build makes a de_DE locale for
// this test in the folder LOCPATH names, where the system has the locale sources).
TEST(Numbers, KeepTheirPointUnderADecimalCommaLocale) {
  if (!std::getenv("LOCPATH")) GTEST_SKIP() << "no decimal-comma locale was built";
  // The name is copied into a string because the pointer setlocale returns may be overwritten by
  // the next call.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 in " << std::getenv("LOCPATH");
  EXPECT_EQ(NumberText(1.5), " 1.5");
  EXPECT_EQ(NumberText(-0.25), "-.25");
  EXPECT_EQ(NumberText(5430), " 5430");
  EXPECT_EQ(ReadNumber("1.5", 1), 1.5);
  EXPECT_EQ(ReadNumber("version: 2.5xyz", 9), 2.5);
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  const struct {
    double value;
    long long rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49, 0}, {0.51, 1}, {-0.51, -1}, {495, 495}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  }
}

}  // namespace
}  // namespace lv
