#include "platform/gamepads.h"

namespace lv {

PadButton GameButton(int sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:  // A on most pads, Cross on others: the south face button
      return PadButton::South;
    case SDL_CONTROLLER_BUTTON_B:  // B, or Circle: the east face button
      return PadButton::East;
    case SDL_CONTROLLER_BUTTON_START:
      return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return PadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return PadButton::DpadDown;
    default:
      return PadButton::Other;
  }
}

PadAxis GameAxis(int sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return PadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return PadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return PadAxis::RightTrigger;
    default:
      return PadAxis::Other;
  }
}

SdlGamepads::SdlGamepads() {
  // SDL would otherwise take SIGINT and SIGTERM for an event loop the game does not have.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The game has no SDL window, so SDL cannot tell whether it has the focus: take every event.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlGamepads::~SdlGamepads() {
  for (auto& [id, controller] : open_) SDL_GameControllerClose(controller);
  if (ok_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::Open(int deviceIndex, std::vector<PadEvent>& out) {
  if (!SDL_IsGameController(deviceIndex)) return;  // a joystick SDL has no mapping for
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (controller == nullptr) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  if (!open_.emplace(id, controller).second) {
    SDL_GameControllerClose(controller);  // already open: SDL counts the opens
    return;
  }
  out.push_back(PadEvent{PadEvent::Kind::Added, id});
}

void SdlGamepads::Close(SDL_JoystickID id, std::vector<PadEvent>& out) {
  const auto it = open_.find(id);
  if (it == open_.end()) return;
  SDL_GameControllerClose(it->second);
  open_.erase(it);
  out.push_back(PadEvent{PadEvent::Kind::Removed, id});
}

std::vector<PadEvent> SdlGamepads::Poll() {
  std::vector<PadEvent> out;
  if (!ok_) return out;
  SDL_Event e;
  // Every queued event is taken, the pads' and any other, so the queue never fills up.
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_CONTROLLERDEVICEADDED:
        Open(e.cdevice.which, out);  // a device index here, an instance id everywhere else
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        Close(e.cdevice.which, out);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        if (open_.count(e.cbutton.which) != 0) {
          PadEvent pad{
              e.type == SDL_CONTROLLERBUTTONDOWN ? PadEvent::Kind::ButtonDown : PadEvent::Kind::ButtonUp,
              e.cbutton.which};
          pad.button = GameButton(e.cbutton.button);
          out.push_back(pad);
        }
        break;
      case SDL_CONTROLLERAXISMOTION:
        if (open_.count(e.caxis.which) != 0) {
          PadEvent pad{PadEvent::Kind::Axis, e.caxis.which};
          pad.axis = GameAxis(e.caxis.axis);
          pad.value = e.caxis.value;
          out.push_back(pad);
        }
        break;
      default:
        break;
    }
  }
  return out;
}

void SdlGamepads::Rumble(int pad, int ms) {
  const auto it = open_.find(pad);
  if (it == open_.end()) return;
  // Fails quietly on a pad without motors.
  SDL_GameControllerRumble(it->second, 0xC000, 0xFFFF, static_cast<Uint32>(ms));
}

}  // namespace lv
