// Gamepads through SDL's own virtual pads, attached as game controllers: no hardware needed. The
// pads are read by the game window's poller, exactly as real ones are.

#include <QtTest>

#include "game/interlude.h"
#include "platform/gamepads.h"
#include "ui/pad_input.h"
#include "ui/wnd_next_level.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// One virtual pad with every button and axis of SDL's game controller layout.
class VirtualPad {
 public:
  VirtualPad() {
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
  // A few rounds of the game window's poller.
  static void Settle() { QTest::qWait(5 * PadInput::kPollMs); }

 private:
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace

class GamepadsTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstPadFliesPlane0AsTheKeyboard() {
    SdlGamepads pads;
    QVERIFY(pads.Ok());
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad pad;
    QVERIFY2(pad.Ok(), SDL_GetError());
    rig.startup().mi_Standalone_1PL->trigger();
    VirtualPad::Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(0);

    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QCOMPARE(plane->Left(), 360 + 450);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // held: it goes on at a held key's pace
    QTRY_VERIFY_WITH_TIMEOUT(plane->Left() >= 360 + 4 * 450, 3000);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    VirtualPad::Settle();
    const std::int32_t stopped = plane->Left();
    QTest::qWait(300);
    QCOMPARE(plane->Left(), stopped);

    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(rig.g.w.laserCursor, 1);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    VirtualPad::Settle();
    QCOMPARE(rig.g.w.laserCursor, 2);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);

    // A removed pad lets go of its held direction.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    VirtualPad::Settle();
    pad.Remove();
    VirtualPad::Settle();
    const std::int32_t removed = plane->Left();
    QTest::qWait(800);
    QCOMPARE(plane->Left(), removed);
  }

  // Start posts the pause box; the game stands still behind it until the south button answers it.
  void startPausesAndTheSouthButtonAnswersTheBox() {
    SdlGamepads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    rig.services.keepOpen = true;
    VirtualPad pad;
    rig.startup().mi_Standalone_1PL->trigger();
    VirtualPad::Settle();
    pad.Click(SDL_CONTROLLER_BUTTON_START);
    QTRY_COMPARE_WITH_TIMEOUT(rig.services.messages.size(), std::size_t{1}, 6000);
    QCOMPARE(rig.services.messages.front(), std::string("PAUSE MODE"));
    const std::uint32_t ticks = rig.g.tickSerial;
    QTest::qWait(300);
    QCOMPARE(rig.g.tickSerial, ticks);
    QVERIFY(!rig.g.tickClock.enabled);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    QTRY_VERIFY(rig.services.kept.empty());
    QVERIFY(rig.g.tickClock.enabled);
    QTRY_VERIFY(rig.g.tickSerial > ticks);
    QCOMPARE(rig.g.w.laserCursor, 0);  // the answer does not fire
  }

  void theSecondPadSteersPlane1WithinTheScreen() {
    SdlGamepads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad first, second;
    rig.startup().mi_Standalone_2PL->trigger();
    VirtualPad::Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(1);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    QTRY_COMPARE_WITH_TIMEOUT(plane->Left(), 1920 * 15 - 900, 5000);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    QTRY_COMPARE_WITH_TIMEOUT(plane->Left(), 0, 5000);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    QCOMPARE(rig.g.w.sprites[SpriteKind::Plane].Get(0)->Left(), 360);
    second.Click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(rig.g.w.laserCursor, 1);
  }

  void theSouthButtonEndsTheInterludeAndNoButtonQuits() {
    SdlGamepads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad pad;
    rig.startup().mi_Standalone_1PL->trigger();
    VirtualPad::Settle();
    rig.g.w.levelNumber = 2;
    InterludeCreate(rig.g);
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QVERIFY(!rig.g.interlude.shown);
    QVERIFY(!rig.main()->NextLevel()->isVisible());
    QVERIFY(rig.g.tickClock.enabled);
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
      if (button == SDL_CONTROLLER_BUTTON_START) continue;  // its pause box is tested above
      pad.Click(static_cast<SDL_GameControllerButton>(button));
    }
    QCOMPARE(rig.services.ends, 0);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::GamepadsTest)
#include "test_gamepads.moc"
