#include "game/interlude.h"

#include "base/data_folder.h"
#include "base/numbers.h"
#include "game/controls.h"
#include "game/game.h"
#include "game/script.h"

namespace lv {

namespace {


}  // namespace

void InterludeCreate(Game& g) {
  World& w = g.w;
  InterludeState& s = g.interlude;
  g.battleTakesInput = false;
  g.tickClock.SwitchOff();
  s.msgTimer.SwitchOff();
  // NumberText puts a blank before the number: two blanks stand before it.
  s.text = "Well done! You're good enough for level " + NumberText(w.levelNumber) + " !";
  s.left = static_cast<std::int32_t>(RoundHalfEven((w.screenWidth - tuning::kInterludeWidth) / 2.0));
  s.top = static_cast<std::int32_t>(RoundHalfEven((w.screenHeight - tuning::kInterludeHeight) / 2.0));
  if (g.services.interludeView != nullptr) {
    g.services.interludeView->ShowInterlude(s.text, s.left, s.top);
  }
  s.shown = true;
  ClearSprites(g);
  if (w.levelNumber == 2) {
    s.msgTimer.SetInterval(tuning::kFirstInterludeMs);
    // Straight to the channel, not through the sound gate: its busy time and the chatter stay as they are.
    if (g.services.audio != nullptr) {
      g.services.audio->PlayAsync(InDataFolder(g.services.programFolder, data_folder::kInterludeCall));
    }
  } else {
    s.msgTimer.SetInterval(tuning::kInterludeMs);
  }
  s.msgTimer.SwitchOn();
  if (g.services.observer != nullptr) {
    g.services.observer->InterludeBegun(w.levelNumber);
  }
}

void InterludeTimer(Game& g) {
  InterludeState& s = g.interlude;
  if (g.ended || !s.msgTimer.enabled) {
    return;  // fires once per interlude, and never after the program has ended
  }
  if (g.services.interludeView != nullptr) g.services.interludeView->HideInterlude();
  s.shown = false;
  s.msgTimer.SwitchOff();
  if (g.services.interludeView != nullptr) g.services.interludeView->ReturnToBattle();
  g.battleTakesInput = true;
  g.tickClock.SwitchOn();
  StartLevel(g);
}

void InterludeKeyPress(Game& g, int charCode) {
  if (charCode == kKeyEsc) g.End();
}

}  // namespace lv
