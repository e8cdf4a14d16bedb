#pragma once
// A timer of the model (tickClock, msgTimer). The model only switches it and sets its
// interval; whoever drives the game (the Qt window, the simulator, a test) fires it.

#include <cstdint>

namespace lv {

struct Timer {
  bool enabled = false;
  int intervalMs = 0;
  // Grows each time the timer is switched on (or its interval set while on), so the driver
  // restarts its time base: no catch-up ticks after a pause, an interlude or a stall.
  std::uint32_t generation = 0;

  void SwitchOn() {
    if (!enabled) {
      enabled = true;
      ++generation;
    }
  }
  void SwitchOff() { enabled = false; }
  void SetInterval(int ms) {
    intervalMs = ms;
    if (enabled) ++generation;
  }
};

}  // namespace lv
