#include "title/about_box.h"

namespace lv {
namespace {

constexpr int kLaserStep = 200;  // twips per step
constexpr int kEnemyStep = 140;  // the second enemy's slide, twips per step

}  // namespace

std::string AboutBuildLine(int buildNumber) { return "build #" + std::to_string(buildNumber); }

void StepAboutAnimation(AboutAnimation& a) {
  // The first shot and the second enemy's slide run side by side from the first step.
  if (a.aEnemy.Visible) {
    a.aLaser.Top += kLaserStep;
    if (a.aLaser.Top > a.aEnemy.Top) {
      a.aEnemy.Visible = false;
      a.aLaser.Visible = false;
      a.aLaser.Top = a.aPlayer.Top + a.aPlayer.Height;
    }
  }
  if (!a.aEnemy2.Visible) return;
  if (a.aEnemy2.Left > a.aPlayer.Left) {
    a.aEnemy2.Left -= kEnemyStep;
    return;
  }
  a.aLaser.Visible = true;
  a.aLaser.Top += kLaserStep;
  if (a.aLaser.Top > a.aEnemy2.Top) {
    a.aEnemy2.Visible = false;
    a.aLaser.Visible = false;
    a.running = false;
  }
}

}  // namespace lv
