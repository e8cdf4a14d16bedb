// What a pad says to the windows' menus and boxes.

#include "title/pad_moves.h"

#include <gtest/gtest.h>

namespace lv::test {
namespace {

// Every event in these tests comes from the same pad.
constexpr int kPad = 3;

PadEvent Button(PadButton b, bool down) {
  PadEvent e{down ? PadEvent::Kind::ButtonDown : PadEvent::Kind::ButtonUp, kPad};
  e.button = b;
  return e;
}
PadEvent Axis(PadAxis a, int value) {
  PadEvent e{PadEvent::Kind::Axis, kPad};
  e.axis = a;
  e.value = value;
  return e;
}

using Moves = std::vector<PadMove>;

TEST(PadMoves, ButtonsAndDirectionsGiveTheirMovesOncePerPress) {
  struct Case {
    const char* name;
    PadEvent press, release;
    PadMove move;
  };
  const Case cases[] = {
      {"A", Button(PadButton::South, true), Button(PadButton::South, false), PadMove::Choose},
      {"B", Button(PadButton::East, true), Button(PadButton::East, false), PadMove::Back},
      {"Start", Button(PadButton::Start, true), Button(PadButton::Start, false), PadMove::Start},
      {"d-pad up", Button(PadButton::DpadUp, true), Button(PadButton::DpadUp, false), PadMove::Up},
      {"d-pad left", Button(PadButton::DpadLeft, true), Button(PadButton::DpadLeft, false), PadMove::Left},
      {"stick down", Axis(PadAxis::LeftY, 30000), Axis(PadAxis::LeftY, 100), PadMove::Down},
      {"stick right", Axis(PadAxis::LeftX, 20000), Axis(PadAxis::LeftX, 0), PadMove::Right},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PadMoves moves;
    // A press gives its move at once, and its release and a later Advance give nothing, so one
    // press yields one move.
    EXPECT_EQ(moves.Apply(c.press, 0), Moves{c.move});
    EXPECT_EQ(moves.Apply(c.release, 10), Moves{});
    EXPECT_EQ(moves.Advance(5000), Moves{});
  }
  PadMoves moves;
  // A stick tilt of 10000 is under half of full tilt and gives no move, unlike 20000 and 30000
  // above; the right trigger maps to no move at all.
  EXPECT_EQ(moves.Apply(Axis(PadAxis::LeftY, 10000), 0), Moves{});  // less than half tilt
  EXPECT_EQ(moves.Apply(Axis(PadAxis::RightTrigger, 32767), 0), Moves{});
}

TEST(PadMoves, AHeldDirectionRepeatsAfterADelayWithoutBursts) {
  PadMoves moves;
  EXPECT_EQ(moves.Apply(Button(PadButton::DpadDown, true), 1000), Moves{PadMove::Down});
  EXPECT_EQ(moves.Advance(1000 + PadMoves::kRepeatDelayMs - 1), Moves{});
  EXPECT_EQ(moves.Advance(1000 + PadMoves::kRepeatDelayMs), Moves{PadMove::Down});
  // After the first repeat, a long gap before the next Advance yields one move rather than one per
  // missed interval; the next millisecond gives none.
  EXPECT_EQ(moves.Advance(5000), Moves{PadMove::Down});  // one after a stall, not a backlog
  EXPECT_EQ(moves.Advance(5001), Moves{});
  // The stick held the same way changes nothing; let go of both, nothing more comes.
  EXPECT_EQ(moves.Apply(Axis(PadAxis::LeftY, 32767), 5002), Moves{});
  moves.Apply(Button(PadButton::DpadDown, false), 5003);
  EXPECT_EQ(moves.Apply(Axis(PadAxis::LeftY, 0), 5004), Moves{});
  EXPECT_EQ(moves.Advance(9000), Moves{});
  // A pad pulled out lets go of what it held.
  moves.Apply(Button(PadButton::DpadUp, true), 9001);
  // Removal releases the held d-pad, so no repeats follow.
  moves.Apply(PadEvent{PadEvent::Kind::Removed, kPad}, 9002);
  EXPECT_EQ(moves.Advance(20000), Moves{});
}

}  // namespace
}  // namespace lv::test
