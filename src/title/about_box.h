#pragma once
// The about box's texts and its little shooting animation, in twips: the plane shoots the enemy
// below it while a second enemy slides in from the right, then shoots that one too. The window
// draws the four pictures where this says and fires StepAboutAnimation every 50 ms while it is on.

#include <string>
#include <string_view>

#include "game/sprites.h"

namespace lv {

// Label lines are separated by a carriage return alone.
inline constexpr std::string_view kAboutTitle = ".:: Lone Vector ::.";
inline constexpr std::string_view kAboutCredits =
    "Programming\r--\rTobin Ashgrove\r\r\rGame Music\r--\rEmil Brell\rHugo Brell\rTobin Ashgrove";
inline constexpr std::string_view kAboutGraphics = "Graphics\r--\rHugo Brell";
inline constexpr int kAboutStepMs = 50;

// "build #" and the number, no blank between.
std::string AboutBuildLine(int buildNumber);

// A picture of the animation: a sprite of the game at its size.
struct AboutPicture {
  AboutPicture(SpriteKind sprite, int left, int top)
      : kind(sprite), Left(left), Top(top), Width(FactsOf(sprite).width), Height(FactsOf(sprite).height) {}
  SpriteKind kind;
  int Left;
  int Top;
  int Width;
  int Height;
  bool Visible = true;
};

struct AboutAnimation {
  // The first player's plane, its laser and the first kind of enemy, each at its sprite's size;
  // the laser starts right under the plane's middle.
  AboutPicture aPlayer{SpriteKind::Plane, 120, 120};
  AboutPicture aLaser{SpriteKind::PlayerLaser, 530, 1110};
  AboutPicture aEnemy{SpriteKind::Enemy1, 120, 3120};
  AboutPicture aEnemy2{SpriteKind::Enemy1, 4560, 3120};
  bool running = false;  // stepped from the box's load until the second enemy is shot
};

// One step of stepTimer. The whole animation takes 43 steps.
void StepAboutAnimation(AboutAnimation& a);

}  // namespace lv
