#pragma once
// The about box's texts and its little shooting animation, in twips: the plane shoots the enemy
// below it while a second enemy slides in from the right, then shoots that one too. The window
// draws the four pictures where this says and fires AboutTimer every 50 ms while it is on.

#include <string>
#include <string_view>

#include "base/tuning.h"

namespace lv {

// Label lines are separated by a carriage return alone.
inline constexpr std::string_view kAboutTitle = ".:: Lone Vector ::.";
inline constexpr std::string_view kAboutCredits =
    "Programming\r--\rTobin Ashgrove\r\r\rGame Music\r--\rEmil Brell\rHugo Brell\rTobin Ashgrove";
inline constexpr std::string_view kAboutGraphics = "Graphics\r--\rHugo Brell";
inline constexpr int kAboutTimerMs = 50;

// "build #" and the number, no blank between.
std::string AboutBuildLine(int buildNumber);

struct AboutPicture {
  int Left;
  int Top;
  int Width;
  int Height;
  bool Visible = true;
};

struct AboutAnimation {
  // The first player's plane, its laser and the first kind of enemy, each at its sprite's size;
  // the laser starts right under the plane's middle.
  AboutPicture aPlayer{120, 120, tuning::kPlane0Width, tuning::kPlane0Height, true};
  AboutPicture aLaser{530, 1110, tuning::kLaserWidth, tuning::kLaserHeight, true};
  AboutPicture aEnemy{120, 3120, tuning::kEnemyWidth[0], tuning::kEnemyHeight[0], true};
  AboutPicture aEnemy2{4560, 3120, tuning::kEnemyWidth[0], tuning::kEnemyHeight[0], true};
  bool aboutTmr = false;  // on from the box's load until the second enemy is shot
};

// One step of aboutTmr. The whole animation takes 43 steps.
void AboutTimer(AboutAnimation& a);

}  // namespace lv
