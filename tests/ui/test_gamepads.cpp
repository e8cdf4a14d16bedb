// Gamepads through SDL's own virtual pads, attached as game controllers: no hardware needed. The
// pads are read by the program's pad reader, exactly as real ones are.

#include <QDialog>
#include <QElapsedTimer>
#include <QtTest>

#include "game/interlude.h"
#include "patience.h"
#include "ui/pad_reader.h"
#include "ui/wnd_next_level.h"
#include "ui_rig.h"
#include "virtual_pad.h"

namespace lv::test {
namespace {

// Lets the game run on for at least `ms` and, however busy the machine, for as many of its ticks
// (while its clock runs) and rounds of pad reading (at the slower pace, with no pad left) as `ms`
// holds: enough for a direction still held to have moved the plane again.
void RunOn(UiRig& rig, const CountingPads& pads, int ms) {
  QElapsedTimer elapsed;
  elapsed.start();
  const std::uint32_t ticks = rig.g.tickSerial;
  const long rounds = pads.Rounds();
  const bool ticking = rig.g.tickClock.enabled;
  QTRY_VERIFY_WITH_TIMEOUT(elapsed.elapsed() >= ms && pads.Rounds() >= rounds + ms / PadReader::kNoPadPollMs &&
                               (!ticking || rig.g.tickSerial >= ticks + ms / rig.g.tickClock.intervalMs),
                           kPatienceMs);
}

}  // namespace

class GamepadsTest : public QObject {
  Q_OBJECT

 private slots:
  void theFirstPadFliesPlane0AsTheKeyboard() {
    CountingPads pads;
    QVERIFY(pads.Ok());
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad pad(pads);
    QVERIFY2(pad.Ok(), SDL_GetError());
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
    pads.Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(0);

    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QCOMPARE(plane->Left(), 360 + 450);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // held: it goes on at a held key's pace
    QTRY_VERIFY_WITH_TIMEOUT(plane->Left() >= 360 + 4 * 450, kPatienceMs);
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    pads.Settle();
    const std::int32_t stopped = plane->Left();
    RunOn(rig, pads, 300);
    QCOMPARE(plane->Left(), stopped);

    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(rig.g.w.laserCursor, 1);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    pads.Settle();
    QCOMPARE(rig.g.w.laserCursor, 2);
    pad.Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);

    // A removed pad lets go of its held direction.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pads.Settle();
    pad.Remove();
    pads.Settle();
    const std::int32_t removed = plane->Left();
    RunOn(rig, pads, 800);  // longer than a held key's delay
    QCOMPARE(plane->Left(), removed);
  }

  // Start posts the pause box; the game stands still behind it until the south button answers it.
  void startPausesAndTheSouthButtonAnswersTheBox() {
    CountingPads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    rig.services.keepOpen = true;
    VirtualPad pad(pads);
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
    pads.Settle();
    pad.Click(SDL_CONTROLLER_BUTTON_START);
    QTRY_COMPARE_WITH_TIMEOUT(rig.services.messages.size(), std::size_t{1}, kPatienceMs);
    QCOMPARE(rig.services.messages.front(), std::string("PAUSE MODE"));
    const std::uint32_t ticks = rig.g.tickSerial;
    QVERIFY(!rig.g.tickClock.enabled);
    RunOn(rig, pads, 300);
    QCOMPARE(rig.g.tickSerial, ticks);
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    QTRY_VERIFY(rig.services.kept.empty());
    QVERIFY(rig.g.tickClock.enabled);
    QTRY_VERIFY(rig.g.tickSerial > ticks);
    QCOMPARE(rig.g.w.laserCursor, 0);  // the answer does not fire
  }

  void theSecondPadSteersPlane1WithinTheScreen() {
    CountingPads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad first(pads), second(pads);
    VirtualPad::Found(*rig.frontEnd->Pads(), 2);
    rig.startup().menuTwoPlayers->trigger();
    pads.Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(1);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    QTRY_COMPARE_WITH_TIMEOUT(plane->Left(), 1920 * 15 - 900, kPatienceMs);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    QTRY_COMPARE_WITH_TIMEOUT(plane->Left(), 0, kPatienceMs);
    second.Axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    QCOMPARE(rig.g.w.sprites[SpriteKind::Plane].Get(0)->Left(), 360);
    second.Click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(rig.g.w.laserCursor, 1);
  }

  void theSouthButtonEndsTheInterludeAndNoButtonQuits() {
    CountingPads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    VirtualPad pad(pads);
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    rig.startup().menuOnePlayer->trigger();
    pads.Settle();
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
    CountingPads pads;
    UiRig rig(ProgramFolder(), {}, &pads);
    const PadReader* reader = rig.frontEnd->Pads();
    QCOMPARE(reader->PollMs(), PadReader::kNoPadPollMs);
    VirtualPad pad(pads);
    rig.startup().activateWindow();
    VirtualPad::Found(*reader, 1);
    QCOMPARE(reader->PollMs(), PadReader::kPollMs);

    // Pressed over the title window, held in the battle past a held key's delay, let go there: the
    // plane stays where it started.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pads.Settle();
    rig.startup().menuOnePlayer->trigger();
    RunOn(rig, pads, 800);
    QCOMPARE(reader->PollMs(), PadReader::kPollMs);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pads.Settle();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    QCOMPARE(plane->Left(), 360);

    // Pressed in the battle, let go while a box of the windows is over it: the plane stops.
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    pads.Settle();
    QCOMPARE(plane->Left(), 360 + 450);
    QDialog box(rig.main());
    box.open();
    QTRY_VERIFY(QApplication::activeModalWidget() == &box);
    pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    pads.Settle();
    pad.Click(SDL_CONTROLLER_BUTTON_B);  // the windows have the pads: B closes their box
    QTRY_VERIFY(!box.isVisible());
    const std::int32_t stopped = plane->Left();
    RunOn(rig, pads, 800);
    QCOMPARE(plane->Left(), stopped);

    pad.Remove();
    QTRY_COMPARE(reader->PollMs(), PadReader::kNoPadPollMs);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::GamepadsTest)
#include "test_gamepads.moc"
