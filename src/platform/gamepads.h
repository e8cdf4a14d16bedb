#pragma once
// Gamepads through SDL's game controller interface: its mapping database knows the common pads
// (SDL_GAMECONTROLLERCONFIG adds more), pads come and go while the program runs.

#include <SDL.h>

#include <map>
#include <vector>

#include "game/pads.h"

namespace lv {

class SdlGamepads : public PadSource {
 public:
  SdlGamepads();
  ~SdlGamepads() override;
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // False when SDL's game controller subsystem could not start: no pad ever shows up then.
  bool Ok() const { return ok_; }
  std::vector<PadEvent> Poll() override;
  void Rumble(int pad, int ms) override;

 private:
  void Open(int deviceIndex, std::vector<PadEvent>& out);
  void Close(SDL_JoystickID id, std::vector<PadEvent>& out);

  bool ok_ = false;
  std::map<SDL_JoystickID, SDL_GameController*> open_;
};

// The game's name of a button or axis of SDL's layout.
PadButton GameButton(int sdlButton);
PadAxis GameAxis(int sdlAxis);

}  // namespace lv
