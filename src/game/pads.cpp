#include "game/pads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/tuning.h"
#include "game/controls.h"
#include "game/game.h"

namespace lv {
namespace {

// After a stall or a message box the second pad's plane goes on from where it was, not with a jump.
constexpr std::int64_t kLongestTravelStepMs = 100;
constexpr int kStickMax = 32767;

bool TwoPlayersLocal(const Game& g) { return g.w.mode.twoPlayersLocal; }

// The next time of a repeating hold: one interval on, never behind the present (no bursts).
std::int64_t NextRepeat(std::int64_t due, std::int64_t nowMs, int intervalMs) {
  due += intervalMs;
  return due <= nowMs ? nowMs + intervalMs : due;
}

}  // namespace

PadRouter::Slot* PadRouter::Find(int id) {
  for (Slot& s : slots_) {
    if (s.used && s.id == id) return &s;
  }
  return nullptr;
}

int PadRouter::PadsInUse() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.used; }));
}

PadAnswer PadRouter::Apply(Game& g, const PadEvent& e, std::int64_t nowMs, bool boxOpen) {
  if (e.kind == PadEvent::Kind::Added) {
    // The first free place: a pad plugged in while another flies plane 0 takes plane 1.
    if (Find(e.pad) != nullptr) return PadAnswer::None;
    for (Slot& s : slots_) {
      if (!s.used) {
        s = Slot{};
        s.used = true;
        s.id = e.pad;
        s.lastAdvanceMs = nowMs;
        return PadAnswer::None;
      }
    }
    return PadAnswer::None;  // a third pad has no plane
  }
  Slot* s = Find(e.pad);
  if (s == nullptr) return PadAnswer::None;
  const int slot = static_cast<int>(s - slots_.data());
  switch (e.kind) {
    case PadEvent::Kind::Removed:
      *s = Slot{};  // whatever it held is let go
      return PadAnswer::None;
    case PadEvent::Kind::ButtonDown:
    case PadEvent::Kind::ButtonUp: {
      const bool down = e.kind == PadEvent::Kind::ButtonDown;
      if (e.button == PadButton::DpadLeft) s->dpadLeft = down;
      if (e.button == PadButton::DpadRight) s->dpadRight = down;
      if (e.button == PadButton::South) s->south = down;
      if (down && boxOpen) {
        // Held on after it answered the box, the button does not fire until pressed again.
        if (e.button == PadButton::South) s->fireHeld = s->fireSpent = true;
        UpdateHolds(g, *s, nowMs, true);
        if (e.button == PadButton::South || e.button == PadButton::Start) return PadAnswer::Yes;
        return e.button == PadButton::East ? PadAnswer::No : PadAnswer::None;
      }
      if (down && !g.ended) Press(g, slot, e.button);
      break;
    }
    case PadEvent::Kind::Axis:
      if (e.axis == PadAxis::LeftX) s->stickX = std::clamp(e.value, -kStickMax, kStickMax);
      if (e.axis == PadAxis::RightTrigger) s->trigger = e.value >= tuning::kPadTriggerAsButton;
      break;
    case PadEvent::Kind::Added:
      break;
  }
  // Press may have run a whole level start below us; the slot is looked up again.
  if (Slot* again = Find(e.pad); again != nullptr) UpdateHolds(g, *again, nowMs, boxOpen);
  return PadAnswer::None;
}

void PadRouter::Press(Game& g, int slot, PadButton button) {
  if (button == PadButton::Start) {
    DeliverKeyDown(g, kKeyP);  // the pause box opens and waits inside this call
    return;
  }
  if (button != PadButton::South) return;
  if (g.interlude.shown) {
    // Held on into the new level, the button does not fire until it is pressed again.
    Slot& s = slots_[static_cast<std::size_t>(slot)];
    s.fireHeld = s.fireSpent = true;
    DeliverInterludeEnd(g);
    return;
  }
  if (slot == 1 && TwoPlayersLocal(g)) DeliverMouseDown(g);
}

void PadRouter::UpdateHolds(Game& g, Slot& s, std::int64_t nowMs, bool boxOpen) {
  if (&s != slots_.data()) return;  // only the first pad holds keys; the second is a mouse
  const bool right = s.dpadRight || s.stickX >= tuning::kPadStickAsArrow;
  const bool left = s.dpadLeft || s.stickX <= -tuning::kPadStickAsArrow;
  const int direction = (right ? 1 : 0) - (left ? 1 : 0);
  const bool deliver = !boxOpen && !g.ended;
  if (direction != s.heldDirection) {
    s.heldDirection = direction;
    if (direction != 0) {
      s.nextMoveMs = nowMs + pace_.delayMs;
      if (deliver) DeliverKeyDown(g, direction < 0 ? kKeyLeft : kKeyRight);
    }
  }
  const bool fire = s.south || s.trigger;
  if (fire && !s.fireHeld) {
    s.fireHeld = true;
    s.nextFireMs = nowMs + pace_.delayMs;
    if (deliver) DeliverKeyDown(g, kKeyEnter);
  } else if (!fire) {
    s.fireHeld = s.fireSpent = false;
  }
}

void PadRouter::Advance(Game& g, std::int64_t nowMs, bool boxOpen) {
  WatchExplosions(g);
  const bool deliver = !boxOpen && !g.ended;
  Slot& first = slots_[0];
  if (first.used && deliver) {
    if (first.heldDirection != 0 && nowMs >= first.nextMoveMs) {
      first.nextMoveMs = NextRepeat(first.nextMoveMs, nowMs, pace_.intervalMs);
      DeliverKeyDown(g, first.heldDirection < 0 ? kKeyLeft : kKeyRight);
    }
    if (first.fireHeld && !first.fireSpent && nowMs >= first.nextFireMs) {
      first.nextFireMs = NextRepeat(first.nextFireMs, nowMs, pace_.intervalMs);
      DeliverKeyDown(g, kKeyEnter);
    }
  }
  Slot& second = slots_[1];
  if (second.used) {
    if (deliver && TwoPlayersLocal(g)) Travel(g, second, nowMs);
    second.lastAdvanceMs = nowMs;
  }
}

// The second pad's stick moves a pointer, as the mouse would, at a speed that grows with the
// square of the tilt beyond the dead zone; the pointer keeps the whole plane on the screen.
void PadRouter::Travel(Game& g, Slot& s, std::int64_t nowMs) {
  const World& w = g.w;
  const Sprite* plane = w.sprites[SpriteKind::Plane].Get(1);
  if (plane == nullptr || !w.players[1].alive || !g.tickClock.enabled) {
    s.pointerKnown = false;
    return;
  }
  const int tilt = std::abs(s.stickX);
  if (tilt <= tuning::kPadDeadZone) return;
  const double half = w.planeHalfWidth;
  if (!s.pointerKnown || plane->Left() != s.lastLeft) {
    s.pointerX = plane->Left() + half;  // moved by something else (a cheat, the mouse): start there
  }
  const double t = std::min(1.0, double(tilt - tuning::kPadDeadZone) / (kStickMax - tuning::kPadDeadZone));
  const auto dt =
      static_cast<double>(std::clamp<std::int64_t>(nowMs - s.lastAdvanceMs, 0, kLongestTravelStepMs));
  const double step = tuning::kPadFullTiltTwipsPerMs * t * t * dt;
  const double high = std::max(half, double(w.screenWidth) - half);
  s.pointerX = std::clamp(s.pointerX + (s.stickX < 0 ? -step : step), half, high);
  DeliverMouseMove(g, static_cast<std::int32_t>(std::lround(s.pointerX)));
  s.lastLeft = plane->Left();
  s.pointerKnown = true;
}

void PadRouter::WatchExplosions(const Game& g) {
  for (int p = 0; p < 2; ++p) {
    const bool alive = g.w.players[static_cast<std::size_t>(p)].alive;
    const bool exploded = planeWasAlive_[static_cast<std::size_t>(p)] && !alive;
    planeWasAlive_[static_cast<std::size_t>(p)] = alive;
    const Slot& s = slots_[static_cast<std::size_t>(p)];
    if (exploded && s.used && rumble_ != nullptr && (p == 0 || TwoPlayersLocal(g))) {
      rumble_->Rumble(s.id, tuning::kPadRumbleMs);
    }
  }
}

}  // namespace lv
