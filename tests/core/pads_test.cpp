/*
 * Tests PadRouter turning pad events into battle input. The first pad drives plane 0 like the
 * arrow keys and Enter, and the second steers plane 1 like a mouse in a two-player game. Buttons
 * answer an open box instead of reaching the game, and an exploding plane rumbles its pad. Events
 * go in through PadBattle::Apply at the fixture's clock, and RunFor moves time in 8 ms Advance
 * steps.
 */
#include "game/pads.h"

#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "game/controls.h"
#include "game/interlude.h"

namespace lv::test {
namespace {

constexpr int kPad = 7, kSecondPad = 9;
// A 500 ms repeat delay and a 33 ms repeat interval, as the timings in
// FirstPadHoldsArrowsAtTheKeyboardsPace bear out.
constexpr PadPace kPace{500, 33};

// Poll gives nothing because tests feed events directly; each rumble is kept as its pad and
// duration.
class RecordingPads : public PadSource {
 public:
  std::vector<PadEvent> Poll() override { return {}; }
  void Rumble(int pad, int ms) override { rumbles.push_back({pad, ms}); }
  std::vector<std::pair<int, int>> rumbles;
};

PadEvent Added(int pad) { return PadEvent{PadEvent::Kind::Added, pad}; }
PadEvent Removed(int pad) { return PadEvent{PadEvent::Kind::Removed, pad}; }
PadEvent Button(int pad, PadButton b, bool down) {
  PadEvent e{down ? PadEvent::Kind::ButtonDown : PadEvent::Kind::ButtonUp, pad};
  e.button = b;
  return e;
}
PadEvent Axis(int pad, PadAxis a, int value) {
  PadEvent e{PadEvent::Kind::Axis, pad};
  e.axis = a;
  e.value = value;
  return e;
}

// A battle with pads plugged in, polled every 8 ms as the game window does.
struct PadBattle : Battle {
  // Rumble goes to source before any pad is added. kPad is added first, and kSecondPad only when
  // pads > 1.
  explicit PadBattle(bool twoPlayers = false, int pads = 1) : Battle(twoPlayers) {
    rng.SetFallback(0.5);  // explosions and level starts draw; what they draw does not matter here
    router.SetRumble(&source);
    Apply(Added(kPad));
    if (pads > 1) Apply(Added(kSecondPad));
  }
  // boxOpen tells the router a box is waiting, so the press answers the box rather than the game.
  PadAnswer Apply(const PadEvent& e, bool boxOpen = false) { return router.Apply(g, e, now, boxOpen); }
  // The clock moves in whole 8 ms steps until it reaches or passes now + ms, so RunFor(330) from
  // 1504 stops at 1840, after 336 ms.
  void RunFor(int ms) {
    for (const std::int64_t end = now + ms; now < end;) {
      now += 8;
      router.Advance(g, now, false);
    }
  }
  PadRouter router{kPace};
  RecordingPads source;
  std::int64_t now = 1000;
};

struct HoldCase {
  const char* name;
  PadEvent press, release;
  int direction;
};

// A held direction moves plane 0 as a held arrow key does: one step at once, the next after the
// repeat delay, then one per repeat interval; letting go, or pulling the pad out, stops it.
TEST(Pads, FirstPadHoldsArrowsAtTheKeyboardsPace) {
  const HoldCase cases[] = {
      {"d-pad right", Button(kPad, PadButton::DpadRight, true), Button(kPad, PadButton::DpadRight, false), 1},
      {"d-pad left", Button(kPad, PadButton::DpadLeft, true), Button(kPad, PadButton::DpadLeft, false), -1},
      {"stick right", Axis(kPad, PadAxis::LeftX, 30000), Axis(kPad, PadAxis::LeftX, 2000), 1},
      {"stick left", Axis(kPad, PadAxis::LeftX, -32768), Axis(kPad, PadAxis::LeftX, 0), -1},
      {"removed while held", Button(kPad, PadButton::DpadRight, true), Removed(kPad), 1},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.name);
    PadBattle b;
    const std::int32_t start = 9000;
    b.Plane(0).SetLeft(start);
    // Counts keyboard steps in the case's direction, so the left and right cases share one set of
    // expectations.
    auto steps = [&] { return (b.Plane(0).Left() - start) / (c.direction * tuning::kKeyboardStep); };
    b.Apply(c.press);
    EXPECT_EQ(steps(), 1) << "a step at once";
    // From 1000, 496 ms ends at 1496, just short of the 500 ms delay; the next 8 ms step reaches
    // 1504 and gives the first repeat.
    b.RunFor(496);
    EXPECT_EQ(steps(), 1) << "nothing more before the repeat delay";
    b.RunFor(8);
    EXPECT_EQ(steps(), 2);
    // Ten 33 ms intervals after the first repeat fit in the 336 ms that RunFor runs, giving 2 + 10
    // = 12.
    b.RunFor(330);  // ten intervals
    EXPECT_EQ(steps(), 12);
    b.Apply(c.release);
    b.RunFor(1000);
    EXPECT_EQ(steps(), 12) << "let go";
  }
}

TEST(Pads, SouthButtonAndRightTriggerFireAsEnterAndRepeatWhileHeld) {
  for (const bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "right trigger" : "south button");
    PadBattle b;
    // A trigger at 32767 counts as pressed, and 100 at release counts as let go.
    b.Apply(trigger ? Axis(kPad, PadAxis::RightTrigger, 32767) : Button(kPad, PadButton::South, true));
    // laserCursor advances once per shot, so it counts the lasers fired.
    EXPECT_EQ(b.g.w.laserCursor, 1) << "fired at once";
    b.RunFor(504);
    EXPECT_EQ(b.g.w.laserCursor, 2) << "and again after the repeat delay";
    b.Apply(trigger ? Axis(kPad, PadAxis::RightTrigger, 100) : Button(kPad, PadButton::South, false));
    b.RunFor(1000);
    EXPECT_EQ(b.g.w.laserCursor, 2);
    EXPECT_TRUE(b.g.w.typedKeys.empty()) << "a pad types no characters";
  }
}

// Start pauses as P does; while the pause box waits the south button answers it and nothing of the
// pad reaches the game.
TEST(Pads, StartPausesAndTheSouthButtonAnswersTheBox) {
  PadBattle b;
  bool answered = false;
  // onMessage runs while the pause box is open. The checks inside therefore see the game paused,
  // and the south button's Yes is what answers the box.
  b.services.onMessage = [&](const std::string&) {
    EXPECT_FALSE(b.g.tickClock.enabled);
    EXPECT_EQ(b.Apply(Button(kPad, PadButton::DpadLeft, true), true), PadAnswer::None);
    answered = b.Apply(Button(kPad, PadButton::South, true), true) == PadAnswer::Yes;
    EXPECT_EQ(b.g.w.laserCursor, 0) << "the answer does not fire";
    EXPECT_EQ(b.Plane(0).Left(), tuning::kPlane0Left) << "nothing moves under the box";
  };
  b.Apply(Button(kPad, PadButton::Start, true));
  EXPECT_EQ(b.services.messages, std::vector<std::string>{"PAUSE MODE"});
  EXPECT_TRUE(answered);
  EXPECT_TRUE(b.g.tickClock.enabled);
  b.Apply(Button(kPad, PadButton::DpadLeft, false));
  b.RunFor(1000);
  // The south press went to the box, so it does not count as a fire button held into the game.
  EXPECT_EQ(b.g.w.laserCursor, 0) << "the south button held on from the box fires only when pressed again";
}

// A box's answers from the pad: south and Start say OK or Yes, east says No, the rest say nothing;
// none of them reaches the game.
TEST(Pads, ButtonsAnswerAnOpenBox) {
  struct Case {
    PadButton button;
    PadAnswer answer;
  };
  // Only south, Start and east answer. A d-pad press gives None, yet it still does not reach the
  // game.
  for (const Case& c : {Case{PadButton::South, PadAnswer::Yes}, Case{PadButton::Start, PadAnswer::Yes},
                        Case{PadButton::East, PadAnswer::No}, Case{PadButton::DpadRight, PadAnswer::None}}) {
    SCOPED_TRACE(static_cast<int>(c.button));
    PadBattle b;
    EXPECT_EQ(b.Apply(Button(kPad, c.button, true), true), c.answer);
    EXPECT_TRUE(b.services.messages.empty()) << "Start does not pause behind a box";
    EXPECT_EQ(b.g.w.laserCursor, 0);
  }
}

// The second pad's stick moves plane 1 like a mouse: not at all inside the dead zone, faster with
// more tilt, and never beyond the screen's edges.
TEST(Pads, SecondPadSteersPlane1WithinTheScreen) {
  PadBattle b(true, 2);
  const double half = b.g.w.planeHalfWidth;
  b.Plane(1).SetLeft(14000);
  // A tilt equal to kPadDeadZone is still inside the dead zone.
  b.Apply(Axis(kSecondPad, PadAxis::LeftX, tuning::kPadDeadZone));
  b.RunFor(500);
  EXPECT_EQ(b.Plane(1).Left(), 14000) << "dead zone";
  b.Apply(Axis(kSecondPad, PadAxis::LeftX, 20000));
  b.RunFor(200);
  const std::int32_t slow = b.Plane(1).Left() - 14000;
  b.Plane(1).SetLeft(14000);
  b.Apply(Axis(kSecondPad, PadAxis::LeftX, 32767));
  b.RunFor(200);
  const std::int32_t fast = b.Plane(1).Left() - 14000;
  EXPECT_GT(slow, 0);
  // Full tilt for 200 ms must move about kPadFullTiltTwipsPerMs * 200 twips, give or take 300.
  EXPECT_NEAR(fast, tuning::kPadFullTiltTwipsPerMs * 200, 300);
  EXPECT_GT(fast, 3 * slow);
  b.RunFor(3000);
  // Left is the plane's left edge and the plane is 2 * planeHalfWidth wide, so this is the
  // rightmost position that keeps all of it on the screen.
  EXPECT_EQ(b.Plane(1).Left(), b.g.w.screenWidth - 2 * half) << "the whole plane stays on the screen";
  b.Apply(Axis(kSecondPad, PadAxis::LeftX, -32768));
  b.RunFor(3000);
  EXPECT_EQ(b.Plane(1).Left(), 0);
  EXPECT_EQ(b.Plane(0).Left(), tuning::kPlane0Left) << "plane 0 is the first pad's";

  b.Apply(Button(kSecondPad, PadButton::South, true));
  EXPECT_EQ(b.g.w.laserCursor, 1) << "the south button clicks";
  b.Apply(Removed(kSecondPad));
  b.Plane(1).SetLeft(14000);
  b.RunFor(1000);
  // After Removed, the last tilt no longer moves plane 1.
  EXPECT_EQ(b.Plane(1).Left(), 14000) << "a removed pad lets its plane be";
}

TEST(Pads, SecondPadFliesNothingInASinglePlayerGame) {
  // In a one-player game, the second pad's full tilt and south press neither move plane 0 nor
  // fire.
  PadBattle b(false, 2);
  b.Apply(Axis(kSecondPad, PadAxis::LeftX, 32767));
  b.Apply(Button(kSecondPad, PadButton::South, true));
  b.RunFor(500);
  EXPECT_EQ(b.Plane(0).Left(), tuning::kPlane0Left);
  EXPECT_EQ(b.g.w.laserCursor, 0);
}

TEST(Pads, SouthButtonEndsTheInterludeOfALocalGame) {
  for (const bool network : {false, true}) {
    SCOPED_TRACE(network ? "network game" : "local game");
    PadBattle b;
    // Only a local game lets the south button end the interlude. In a network game the interlude
    // stays shown and the tick clock stays off.
    b.g.w.mode.networkGame = network;
    InterludeCreate(b.g);
    b.Apply(Button(kPad, PadButton::South, true));
    EXPECT_EQ(b.g.interlude.shown, network);
    EXPECT_EQ(b.g.tickClock.enabled, !network);
    b.RunFor(1000);
    // The press that ended the interlude does not act as a fire button held into the level.
    EXPECT_EQ(b.g.w.laserCursor, 0) << "held on into the level, it does not fire";
  }
}

TEST(Pads, NoButtonQuitsAndAThirdPadHasNoPlane) {
  PadBattle b(true, 2);
  // A third pad is taken as an event, yet PadsInUse stays 2.
  b.Apply(Added(11));
  EXPECT_EQ(b.router.PadsInUse(), 2);
  for (int pad : {kPad, kSecondPad, 11}) {
    // Every listed button on every pad, including the third, is pressed and released, and none may
    // end the program.
    for (PadButton button : {PadButton::South, PadButton::DpadLeft, PadButton::DpadRight, PadButton::Other}) {
      b.Apply(Button(pad, button, true));
      b.Apply(Button(pad, button, false));
    }
  }
  b.RunFor(100);
  EXPECT_EQ(b.services.ends, 0);
  EXPECT_FALSE(b.g.ended);
}

TEST(Pads, APadRumblesWhenItsPlaneExplodes) {
  PadBattle b(true, 2);
  b.RunFor(8);
  PlayerExplode(b.g, 1);
  b.RunFor(8);
  PlayerExplode(b.g, 0);
  b.RunFor(8);
  // Rumbles follow the order the planes exploded, each on its own plane's pad and lasting
  // kPadRumbleMs.
  EXPECT_EQ(b.source.rumbles, (std::vector<std::pair<int, int>>{{kSecondPad, tuning::kPadRumbleMs},
                                                                {kPad, tuning::kPadRumbleMs}}));
  b.Player(1).stoned = true;  // a hit that only stones the plane is no explosion
  b.RunFor(8);
  EXPECT_EQ(b.source.rumbles.size(), 2u);
}

}  // namespace
}  // namespace lv::test
