#pragma once
// Gamepads. The first pad flies plane 0 as the keyboard does, the second flies plane 1 as the
// mouse does when two players share the computer. Pad events come from whatever reads the pads
// (SDL on the desktop, a fake in tests) and reach the game only through the input path of
// controls.h, between the game's other events.

#include <array>
#include <cstdint>
#include <vector>

namespace lv {

struct Game;

// The buttons and axes of the common pad layout that the game uses.
// Up and down only move through the windows' menus and boxes; the game itself has no use for them.
enum class PadButton { South, East, Start, DpadLeft, DpadRight, DpadUp, DpadDown, Other };
// What a pad's button says to an open message box: OK or Yes (south, Start), No (east).
enum class PadAnswer { None, Yes, No };
enum class PadAxis { LeftX, LeftY, RightTrigger, Other };

struct PadEvent {
  enum class Kind { Added, Removed, ButtonDown, ButtonUp, Axis };
  Kind kind = Kind::Added;
  int pad = 0;  // the pad's own id; the same from its Added to its Removed
  PadButton button = PadButton::Other;
  PadAxis axis = PadAxis::Other;
  int value = 0;  // sticks -32768..32767 (negative: left), triggers 0..32767
};

// Where pad events come from, and the pads' rumble.
class PadSource {
 public:
  virtual ~PadSource() = default;
  // Every event since the last call, in order. Pads already plugged in come as Added first.
  virtual std::vector<PadEvent> Poll() = 0;
  // A short rumble, where the pad can; nothing otherwise.
  virtual void Rumble(int pad, int ms) = 0;
};

// A held direction or fire button repeats like a held key: once at once, again after the delay,
// then at every interval.
struct PadPace {
  int delayMs = 500;
  int intervalMs = 33;
};

class PadRouter {
 public:
  explicit PadRouter(PadPace pace = {}) : pace_(pace) {}

  // Takes one event. With `boxOpen` (a message box waits for the player) nothing reaches the game;
  // the result says how the event answers the box.
  PadAnswer Apply(Game& g, const PadEvent& e, std::int64_t nowMs, bool boxOpen);
  // Repeats of held directions and fire, the second pad's travel, the rumble of exploded planes.
  void Advance(Game& g, std::int64_t nowMs, bool boxOpen);

  void SetRumble(PadSource* source) { rumble_ = source; }
  int PadsInUse() const;

 private:
  struct Slot {
    bool used = false;
    int id = 0;
    bool dpadLeft = false, dpadRight = false, south = false, trigger = false;
    int stickX = 0;
    int heldDirection = 0;   // -1 left, 0 none, 1 right (pad 1)
    bool fireHeld = false;   // pad 1
    bool fireSpent = false;  // this press answered a box or ended the interlude: it does not fire
    std::int64_t nextMoveMs = 0, nextFireMs = 0;
    double pointerX = 0;        // pad 2: the pointer it steers, twips
    std::int32_t lastLeft = 0;  // pad 2: where that pointer last put the plane
    bool pointerKnown = false;
    std::int64_t lastAdvanceMs = 0;
  };

  Slot* Find(int id);
  void Press(Game& g, int slot, PadButton button);
  void UpdateHolds(Game& g, Slot& s, std::int64_t nowMs, bool boxOpen);
  void Travel(Game& g, Slot& s, std::int64_t nowMs);
  void WatchExplosions(const Game& g);

  PadPace pace_;
  std::array<Slot, 2> slots_{};
  std::array<bool, 2> planeWasAlive_{};
  PadSource* rumble_ = nullptr;
};

}  // namespace lv
