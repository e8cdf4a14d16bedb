// Gamepads through SDL's own virtual pads, attached as game controllers: no hardware needed. The
// pads are read by the program's pad reader, exactly as real ones are.

#include <QDialog>
#include <QtTest>

#include "game/interlude.h"
#include "platform/gamepads.h"
#include "ui/wnd_next_level.h"
#include "ui_rig.h"
#include "virtual_pad.h"

namespace lv::test {

class GamepadsTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstPadFliesPlane0AsTheKeyboard() {
    SdlGamepads pads;
    QVERIFY(pads.Ok());
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad pad;
    QVERIFY2(pad.Ok(), SDL_GetError());
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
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
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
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
    VirtualPad::Found(*rig.frontEnd->Pads(), 2);
    rig.startup().menuTwoPlayers->trigger();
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
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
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

  // A button held while the pads pass between the windows and the battle is let go on the side
  // that took its press; the pads are read at one pace whichever side has them.
  void aButtonHeldAcrossWindowsAndBattleIsLetGoWhereItWasPressed() {
    SdlGamepads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    const PadReader* reader = rig.frontEnd->Pads();
    QCOMPARE(reader->PollMs(), PadReader::kNoPadPollMs);
    VirtualPad pad;
    rig.startup().activateWindow();
    VirtualPad::Found(*reader, 1);
    QCOMPARE(reader->PollMs(), PadReader::kPollMs);

    // Pressed over the title window, held in the battle past a held key's delay, let go there: the
    // plane stays where it started.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    VirtualPad::Settle();
    rig.startup().menuOnePlayer->trigger();
    QTest::qWait(800);
    QCOMPARE(reader->PollMs(), PadReader::kPollMs);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    VirtualPad::Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    QCOMPARE(plane->Left(), 360);

    // Pressed in the battle, let go while a box of the windows is over it: the plane stops.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    VirtualPad::Settle();
    QCOMPARE(plane->Left(), 360 + 450);
    QDialog box(rig.main());
    box.open();
    QTRY_VERIFY(QApplication::activeModalWidget() == &box);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    VirtualPad::Settle();
    pad.Click(SDL_CONTROLLER_BUTTON_B);  // the windows have the pads: B closes their box
    QTRY_VERIFY(!box.isVisible());
    const std::int32_t stopped = plane->Left();
    QTest::qWait(800);
    QCOMPARE(plane->Left(), stopped);

    pad.Remove();
    QTRY_COMPARE(reader->PollMs(), PadReader::kNoPadPollMs);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::GamepadsTest)
#include "test_gamepads.moc"
