/*
 * Each test builds a fresh Battle, feeds it input through the Deliver calls (key down, key press,
 * mouse move, mouse down), then checks plane positions, the laser cursor, the tick clock and what
 * the services recorded. Table-driven tests wrap each case in SCOPED_TRACE, so a failure names its
 * case. No state passes between cases.
 */
#include "game/controls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "battle_fixture.h"

namespace lv::test {
namespace {

struct ArrowCase {
  std::int32_t left;
  int key;
  std::int32_t expected;
};

// The screen is 28800 twips wide and the plane 900.
TEST(Controls, ArrowsMovePlane0By450) {
  // Worked moves: 900 left gives 450, and 300 gives -150, yet 0 stays put. 27899 right gives
  // 28349, but 27900 (28800 - 900, right edge on the screen's edge) stays. Key 65 moves nothing.
  const ArrowCase cases[] = {
      {900, kKeyLeft, 450},      {300, kKeyLeft, -150},     {0, kKeyLeft, 0},
      {27899, kKeyRight, 28349}, {27900, kKeyRight, 27900}, {900, 65, 900},
  };
  for (const ArrowCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << " key " << c.key);
    Battle b;
    b.Plane(0).SetLeft(c.left);
    // baseLeft 7 is a marker: it must be overwritten with the new Left only when the plane
    // actually moved.
    b.Player(0).stoned = true;
    b.g.w.baseLeft[0] = 7;
    DeliverKeyDown(b.g, c.key);
    EXPECT_EQ(b.Plane(0).Left(), c.expected);
    EXPECT_EQ(b.g.w.baseLeft[0], c.expected == c.left ? 7 : c.expected)
        << "a stoned plane wobbles where moved";
  }
}

struct InputCase {
  const char* name;
  std::function<void(Game&)> deliver;
};

// With the clock off (the pause, a network game before the peer connects) steering and firing do
// nothing, while Esc, P and the cheat codes still act.
TEST(Controls, WithTheClockOffOnlyEscPauseAndCheatsAct) {
  // With the clock off, each of these must leave plane 0 at its starting Left of 360 and the laser
  // cursor at 0, meaning no laser was fired.
  const InputCase still[] = {
      {"left", [](Game& g) { DeliverKeyDown(g, kKeyLeft); }},
      {"right", [](Game& g) { DeliverKeyDown(g, kKeyRight); }},
      {"enter", [](Game& g) { DeliverKeyDown(g, kKeyEnter); }},
      {"mouse move", [](Game& g) { DeliverMouseMove(g, 9000); }},
      {"mouse down", [](Game& g) { DeliverMouseDown(g); }},
  };
  for (const InputCase& c : still) {
    SCOPED_TRACE(c.name);
    Battle b;
    b.g.tickClock.SwitchOff();
    c.deliver(b.g);
    EXPECT_EQ(b.Plane(0).Left(), 360);
    EXPECT_EQ(b.g.w.laserCursor, 0);
  }

  Battle b;
  b.g.tickClock.SwitchOff();
  // "tarpon" goes through key presses, not key downs, so the cheat scanner still sees it with the
  // clock off.
  for (char ch : std::string("tarpon")) DeliverKeyPress(b.g, ch);
  DeliverKeyDown(b.g, kKeyP);
  EXPECT_EQ(b.services.messages, (std::vector<std::string>{"Debug mode enabled!", "PAUSE MODE"}));
  DeliverKeyDown(b.g, kKeyEsc);
  EXPECT_EQ(b.services.ends, 1);
  EXPECT_TRUE(b.g.ended);
  DeliverKeyPress(b.g, 'x');
  // Esc set g.ended, and typedKeys stays empty because the later press is dropped.
  EXPECT_EQ(b.g.w.typedKeys, "") << "nothing reaches the game once it has ended";
}

struct RoutingCase {
  bool twoPlayers;
  bool mouse;  // a click, else Enter
  int firingPlane;
};

TEST(Controls, EnterFiresForPlane0AndTheMouseForItsPlane) {
  // Enter always fires plane 0; a click fires plane 1 only in a two-player game, and plane 0
  // otherwise.
  const RoutingCase cases[] = {
      {false, false, 0},
      {false, true, 0},
      {true, false, 0},
      {true, true, 1},
  };
  for (const RoutingCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "two players " << c.twoPlayers << " mouse " << c.mouse);
    Battle b(c.twoPlayers);
    c.mouse ? DeliverMouseDown(b.g) : DeliverKeyDown(b.g, kKeyEnter);
    ASSERT_EQ(b.g.w.laserCursor, 1);
    const Sprite& plane = b.Plane(c.firingPlane);
    // The single shot starts at Left + 450, the middle of the 900-wide plane.
    EXPECT_EQ(b.LaserSprite(1)->Left(), plane.Left() + 450);
  }
}

TEST(Controls, MouseCentresItsPlaneOnThePointerWithNoBound) {
  for (bool twoPlayers : {false, true}) {
    Battle b(twoPlayers);
    const int p = twoPlayers ? 1 : 0;
    b.Player(p).stoned = true;
    // A pointer at 100 puts Left at 100 - 450 = -350, with no clamp to the screen. baseLeft
    // follows because the plane is stoned.
    DeliverMouseMove(b.g, 100);
    EXPECT_EQ(b.Plane(p).Left(), -350);
    EXPECT_EQ(b.g.w.baseLeft[static_cast<std::size_t>(p)], -350);
    // The other plane keeps its start: 360 in a two-player game, 1920 in single-player.
    EXPECT_EQ(b.Plane(1 - p).Left(), twoPlayers ? 360 : 1920);
  }
}

// However far off the screen the pointer is reported, the plane, its triple shot and its wobble
// keep to positions whose sums fit 32 bits.
TEST(Controls, PointerFarOffTheScreenIsTakenAtTheFarthestPosition) {
  for (const std::int32_t x : {INT32_MAX, INT32_MIN}) {
    Battle b;
    b.g.w.tripleShot = true;
    b.Player(0).stoned = true;
    DeliverMouseMove(b.g, x);
    // The plane is centred on the farthest allowed position rather than on the reported x.
    const std::int32_t far = x > 0 ? tuning::kFarthestTwips : -tuning::kFarthestTwips;
    EXPECT_EQ(b.Plane(0).Left(), far - 450) << x;
    DeliverMouseDown(b.g);
    // These ticks carry no expectation of their own; they run the triple shot and the wobble from
    // that extreme Left.
    b.Ticks(3);
  }
}

TEST(Controls, DeadPlaneNeitherMovesNorFires) {
  Battle b;
  b.Player(0).alive = false;
  DeliverKeyDown(b.g, kKeyEnter);
  DeliverKeyDown(b.g, kKeyRight);
  DeliverMouseMove(b.g, 9000);
  DeliverMouseDown(b.g);
  EXPECT_EQ(b.Plane(0).Left(), 360);
  EXPECT_EQ(b.g.w.laserCursor, 0);
}

TEST(Controls, PauseHoldsTheClockOffWhileItsBoxIsOpen) {
  Battle b;
  bool clockDuringBox = true;
  // The callback runs while the box is shown, so it captures the clock state during the pause.
  b.services.onMessage = [&](const std::string&) { clockDuringBox = b.g.tickClock.enabled; };
  const auto generation = b.g.tickClock.generation;
  DeliverKeyDown(b.g, kKeyP);
  EXPECT_FALSE(clockDuringBox);
  EXPECT_TRUE(b.g.tickClock.enabled);
  EXPECT_GT(b.g.tickClock.generation, generation) << "the time base restarts after the pause";

  // In a network game P shows no box and leaves the clock running.
  Battle network;
  network.g.w.mode.networkGame = true;
  DeliverKeyDown(network.g, kKeyP);
  EXPECT_TRUE(network.services.messages.empty());
  EXPECT_TRUE(network.g.tickClock.enabled);
}

struct CheatCase {
  const char* typed;
  std::vector<std::string> messages;
  bool debugMode;
  bool wobbleCheat;
  bool stoned;
};

TEST(Controls, CheatCodesActAnywhereInTheTypedTextInAnyCase) {
  // Typed text is matched anywhere and in any case. A second match toggles the mode back off, and
  // a broken sequence matches nothing. Turning marble off leaves both planes stoned.
  const CheatCase cases[] = {
      {"tarpon", {"Debug mode enabled!"}, true, false, false},
      {"xxTaRpOn yy", {"Debug mode enabled!"}, true, false, false},
      {"tarpontarpon", {"Debug mode enabled!", "Debug mode disabled!"}, false, false, false},
      {"tarpo n", {}, false, false, false},
      {"MARBLE", {"Stoned mode enabled!"}, false, true, true},
      {"marblemarble", {"Stoned mode enabled!", "Stoned mode disabled!"}, false, false, true},
      {"gossamer", {"CHEATER!"}, false, false, false},
  };
  for (const CheatCase& c : cases) {
    SCOPED_TRACE(c.typed);
    Battle b;
    // Phase 1.5 and Left 4321 show that stoning resets phase to 0 and takes each plane's current
    // Left as its base.
    b.Player(0).phase = 1.5f;
    b.Plane(0).SetLeft(4321);
    for (const char* ch = c.typed; *ch != '\0'; ++ch) DeliverKeyPress(b.g, *ch);
    EXPECT_EQ(b.services.messages, c.messages);
    EXPECT_EQ(b.g.w.debugMode, c.debugMode);
    EXPECT_EQ(b.g.w.wobbleCheat, c.wobbleCheat);
    EXPECT_EQ(b.Player(0).stoned, c.stoned);
    EXPECT_EQ(b.Player(1).stoned, c.stoned);
    if (c.stoned) {
      EXPECT_EQ(b.Player(0).phase, 0.0f);
      EXPECT_EQ(b.g.w.baseLeft[0], 4321);
      EXPECT_EQ(b.g.w.baseLeft[1], 1920);
    }
    if (!c.messages.empty()) {
      // A match clears typedKeys through the code, so only " yy" typed after it remains.
      EXPECT_EQ(b.g.w.typedKeys, c.typed[std::strlen(c.typed) - 1] == 'y' ? " yy" : "");
    }
  }
}

// In a single-player game the lives code brings plane 1 in where it stands, and says so in a box.
TEST(Controls, LivesCodeRestoresBothPlanes) {
  Battle b;
  // A dead plane with negative lives shows the lives code restores both the count and the alive
  // flag.
  b.Player(0).alive = false;
  b.Player(0).lives = -1;
  for (char ch : std::string("GosSamer")) DeliverKeyPress(b.g, ch);
  for (int p : {0, 1}) {
    EXPECT_EQ(b.Player(p).lives, 100);
    EXPECT_EQ(b.Player(p).alive, true);
    EXPECT_EQ(b.Player(p).inGame, true);
    EXPECT_TRUE(b.Plane(p).Visible());
  }
  EXPECT_EQ(b.Plane(1).Left(), 1920);
  EXPECT_EQ(b.services.messages, std::vector<std::string>{"CHEATER!"});
  EXPECT_TRUE(b.g.tickClock.enabled);
}

TEST(Controls, DisabledWindowAndInterludeRouting) {
  Battle b;
  // With battleTakesInput false, neither Esc nor a key press reaches the game.
  b.g.battleTakesInput = false;
  DeliverKeyDown(b.g, kKeyEsc);
  DeliverKeyPress(b.g, 'a');
  EXPECT_EQ(b.services.ends, 0) << "a disabled game window takes no keys";
  EXPECT_EQ(b.g.w.typedKeys, "");
  b.g.interlude.shown = true;
  // In the interlude, character 27 (Esc) reaches the end-program path even though the battle takes
  // no input.
  DeliverKeyPress(b.g, 27);
  EXPECT_EQ(b.services.ends, 1) << "Esc in the interlude ends the program";
}

}  // namespace
}  // namespace lv::test
