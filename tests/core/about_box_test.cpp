#include "title/about_box.h"

#include <gtest/gtest.h>

#include <string>

namespace lv {
namespace {

// The state after a number of timer steps, as the box shows it.
struct Stage {
  int tick;
  int laserTop;
  bool laser, enemy, enemy2;
  int enemy2Left;
  bool timerOn;
};

TEST(AboutAnimation, PlaysItsFortyThreeTicksAsTabled) {
  const Stage stages[] = {
      {0, 1110, true, true, true, 4560, true},     {1, 1310, true, true, true, 4420, true},
      {10, 3110, true, true, true, 3160, true},    {11, 1110, false, false, true, 3020, true},
      {12, 1110, false, false, true, 2880, true},  {31, 1110, false, false, true, 220, true},
      {32, 1110, false, false, true, 80, true},    {33, 1310, true, false, true, 80, true},
      {42, 3110, true, false, true, 80, true},     {43, 3310, false, false, false, 80, false},
      {100, 3310, false, false, false, 80, false},  // nothing moves once it has ended
  };
  AboutAnimation a;
  a.running = true;
  int done = 0;
  for (const Stage& s : stages) {
    for (; done < s.tick; ++done) StepAboutAnimation(a);
    SCOPED_TRACE("after tick " + std::to_string(s.tick));
    EXPECT_EQ(a.aLaser.Top, s.laserTop);
    EXPECT_EQ(a.aLaser.Visible, s.laser);
    EXPECT_EQ(a.aEnemy.Visible, s.enemy);
    EXPECT_EQ(a.aEnemy2.Visible, s.enemy2);
    EXPECT_EQ(a.aEnemy2.Left, s.enemy2Left);
    EXPECT_EQ(a.running, s.timerOn);
    // The plane never moves, nor does the laser sideways.
    EXPECT_EQ(a.aPlayer.Left, 120);
    EXPECT_EQ(a.aPlayer.Top, 120);
    EXPECT_TRUE(a.aPlayer.Visible);
    EXPECT_EQ(a.aLaser.Left, 530);
  }
}

TEST(AboutAnimation, TextsBreakLinesWithCarriageReturnsAlone) {
  EXPECT_EQ(kAboutCredits.find('\n'), std::string_view::npos);
  // Exactly two empty lines before "Game Music".
  EXPECT_NE(kAboutCredits.find("Tobin Ashgrove\r\r\rGame Music"), std::string_view::npos);
  EXPECT_EQ(kAboutCredits.find("\r\r\r\r"), std::string_view::npos);
  EXPECT_EQ(AboutBuildLine(6), "build #6");
}

}  // namespace
}  // namespace lv
