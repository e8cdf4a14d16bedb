#include "game/interlude.h"

#include "game/controls.h"
#include "game/game.h"
#include "base/numbers.h"
#include "game/script.h"

namespace lv {

namespace {

constexpr int kFirstInterludeMs = 16000;  // into level 2, while the call plays
constexpr int kInterludeMs = 3000;

}  // namespace

void InterludeCreate(Game& g) {
  World& w = g.w;
  InterludeState& s = g.interlude;
  g.mainWindowEnabled = false;
  g.tickClock.SwitchOff();
  s.msgTimer.SwitchOff();
  // NumberText puts a blank before the number: two blanks stand before it.
  s.text = "Well done! You're good enough for level " + NumberText(w.levelNumber) + " !";
  s.left = static_cast<std::int32_t>(RoundHalfEven((w.screenWidth - InterludeState::kWidth) / 2.0));
  s.top = static_cast<std::int32_t>(RoundHalfEven((w.screenHeight - InterludeState::kHeight) / 2.0));
  if (g.services.interludeView != nullptr) {
    g.services.interludeView->ShowInterlude(s.text, s.left, s.top);
  }
  s.shown = true;
  ClearSprites(g);
  if (w.levelNumber == 2) {
    s.msgTimer.SetInterval(kFirstInterludeMs);
    // Straight to the channel, not through the sound gate: its busy time and the chatter stay as they are.
    if (g.services.audio != nullptr) {
      g.services.audio->PlayAsync(ProgramPath(g.services.programFolder, "\\sound\\calls\\1.wav"));
    }
  } else {
    s.msgTimer.SetInterval(kInterludeMs);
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
  if (g.services.interludeView != nullptr) g.services.interludeView->ShowGameWindow();
  g.mainWindowEnabled = true;
  g.tickClock.SwitchOn();
  StartLevel(g);
}

void InterludeKeyPress(Game& g, int charCode) {
  if (charCode == kKeyEsc) g.End();
}

}  // namespace lv
