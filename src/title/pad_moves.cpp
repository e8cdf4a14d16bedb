/*
 * Turns raw pad events into menu moves, keeping one Held record per pad id in held_. Apply updates
 * a pad's buttons or stick and returns the moves that happen at once. Advance returns the repeats
 * of directions still held. Both read and write each record's held direction and next repeat time,
 * so Advance must be called regularly, with the same clock as Apply, for held directions to
 * repeat.
 */
#include "title/pad_moves.h"

namespace lv {

std::vector<PadMove> PadMoves::Apply(const PadEvent& e, std::int64_t nowMs) {
  std::vector<PadMove> out;
  if (e.kind == PadEvent::Kind::Removed) {
    // A pad that goes away takes its held direction with it, so it never repeats again.
    held_.erase(e.pad);
    return out;
  }
  // operator[] makes a fresh record, with nothing held, for a pad id not seen before.
  Held& h = held_[e.pad];
  if (e.kind == PadEvent::Kind::ButtonDown || e.kind == PadEvent::Kind::ButtonUp) {
    const bool down = e.kind == PadEvent::Kind::ButtonDown;
    switch (e.button) {
      case PadButton::DpadUp:
        h.up = down;
        break;
      case PadButton::DpadDown:
        h.down = down;
        break;
      case PadButton::DpadLeft:
        h.left = down;
        break;
      case PadButton::DpadRight:
        h.right = down;
        break;
      case PadButton::South:
        if (down) out.push_back(PadMove::Choose);
        break;
      case PadButton::East:
        if (down) out.push_back(PadMove::Back);
        break;
      case PadButton::Start:
        if (down) out.push_back(PadMove::Start);
        break;
      case PadButton::Other:
        break;
    }
  } else if (e.kind == PadEvent::Kind::Axis) {
    // Other axes change nothing, but Hold still runs and finds the same direction.
    if (e.axis == PadAxis::LeftX) h.stickX = e.value;
    if (e.axis == PadAxis::LeftY) h.stickY = e.value;
  }
  Hold(h, nowMs, out);
  return out;
}

void PadMoves::Hold(Held& h, std::int64_t nowMs, std::vector<PadMove>& out) {
  // -1 means no direction, the same value Held::direction uses.
  int direction = -1;
  // One direction at a time; the d-pad before the stick, up and down before the sides.
  if (h.up || h.stickY <= -kStickAsDirection) {
    direction = static_cast<int>(PadMove::Up);
  } else if (h.down || h.stickY >= kStickAsDirection) {
    direction = static_cast<int>(PadMove::Down);
  } else if (h.left || h.stickX <= -kStickAsDirection) {
    direction = static_cast<int>(PadMove::Left);
  } else if (h.right || h.stickX >= kStickAsDirection) {
    direction = static_cast<int>(PadMove::Right);
  }
  // If the direction has not changed, no move is made and the repeat timer keeps running. Going
  // straight from Up to Down sends Down at once and restarts the delay.
  if (direction == h.direction) return;
  h.direction = direction;
  // Letting go stores -1, which Advance skips, so the repeats stop.
  if (direction < 0) return;
  out.push_back(static_cast<PadMove>(direction));
  // Example: Up pressed at t=1000 gives Up now and sets nextMs to 1400. Advance(1400) then gives
  // one more Up.
  h.nextMs = nowMs + kRepeatDelayMs;
}

std::vector<PadMove> PadMoves::Advance(std::int64_t nowMs) {
  std::vector<PadMove> out;
  for (auto& [pad, h] : held_) {
    if (h.direction < 0 || nowMs < h.nextMs) continue;
    out.push_back(static_cast<PadMove>(h.direction));
    // Example: after Advance(1400), the next repeat is due at 1520. A stall until 2000 gives a
    // single Up, and the next is due at 2120.
    h.nextMs = nowMs + kRepeatIntervalMs;  // never a burst after a stall
  }
  return out;
}

}  // namespace lv
