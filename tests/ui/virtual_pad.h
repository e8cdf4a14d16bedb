#pragma once
// SDL's own virtual pads, attached as game controllers: no hardware needed. The pads are read by
// the program's own pad reader, exactly as real ones are.

#include <SDL.h>

#include <QtTest>
#include <vector>

#include "game/pads.h"
#include "patience.h"
#include "platform/gamepads.h"
#include "ui/pad_reader.h"

namespace lv::test {

// The program's pads as the tests hand them to it: SDL's, counting the rounds in which the program
// reads them, so that a test waits until what its virtual pad did has been read, not for a time a
// busy machine may not keep.
class CountingPads : public PadSource {
 public:
  bool Ok() const { return sdl_.Ok(); }
  std::vector<PadEvent> Poll() override {
    ++rounds_;
    return sdl_.Poll();
  }
  void Rumble(int pad, int ms) override { sdl_.Rumble(pad, ms); }

  long Rounds() const { return rounds_; }
  // Returns once the program has read the pads twice more: whatever they did before has arrived.
  void Settle() const {
    const long until = rounds_ + 2;
    QTRY_VERIFY_WITH_TIMEOUT(rounds_ >= until, kPatienceMs);
  }

 private:
  SdlGamepads sdl_;
  long rounds_ = 0;
};

// One virtual pad with every button and axis of SDL's game controller layout, read through `pads`.
class VirtualPad {
 public:
  explicit VirtualPad(const CountingPads& pads) : pads_(pads) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    index_ = SDL_JoystickAttachVirtualEx(&desc);
    joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
    // A virtual trigger's axis spans the whole range: at rest is its lowest value, not 0.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
  }
  ~VirtualPad() { Remove(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Ok() const { return joystick_ != nullptr; }
  void Button(SDL_GameControllerButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }
  void Click(SDL_GameControllerButton button) {
    Button(button, true);
    Settle();
    Button(button, false);
    Settle();
  }
  void Axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick_, axis, value); }
  void Remove() {
    if (joystick_ == nullptr) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
    SDL_JoystickClose(joystick_);
    joystick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
  void Settle() const { pads_.Settle(); }
  // Until the reader has found `pads` pads; with none plugged in it looks only every 100 ms.
  static void Found(const PadReader& reader, int pads) {
    QTRY_COMPARE_WITH_TIMEOUT(reader.PadsPresent(), pads, kPatienceMs);
  }

 private:
  const CountingPads& pads_;
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace lv::test
