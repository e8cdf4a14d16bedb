#pragma once
// A whole program for window tests: the real front end and game, with message boxes recorded
// instead of shown, the program's end recorded instead of done, and a 1920 x 1080 screen.

#include <QDir>
#include <QRect>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless.h"
#include "ui/front_end.h"
#include "ui/wnd_main.h"
#include "ui/wnd_startup.h"

namespace lv::test {

inline const QRect kScreen(0, 0, 1920, 1080);

// The built program folder (art/, arcade.dat), as ctest passes it.
inline QString ProgramFolder() { return QString::fromLocal8Bit(qgetenv("LV_PROGRAM_DIR")); }

struct UiRig {
  // `web` names the update server and the addresses; by default there is no update check.
  // `pads` may be null: no gamepads.
  explicit UiRig(const QString& programFolder = ProgramFolder(), WebSettings web = {},
                 PadSource* pads = nullptr) {
    g.services.rng = &rng;
    g.services.dialogs = &services;
    g.services.program = &services;
    g.services.audio = &services;
    g.services.files = &files;
    g.services.programFolder = programFolder.toStdString();
    // A network game listens on a free port: window tests run side by side with real games.
    g.services.netPort = 0;
    FrontEndHooks hooks;
    hooks.screen = [] { return kScreen; };
    hooks.startMusic = [this] { ++musicStarts; };
    hooks.openWebAddress = [this](const std::string& address) { opened.push_back(address); };
    hooks.programFolder = programFolder;
    hooks.web = std::move(web);
    hooks.pads = pads;
    // The pads answer the oldest box the recording dialogs keep open, as Qt's boxes are answered.
    hooks.answerBox = [this](bool) { services.CloseOldest(); };
    frontEnd = std::make_unique<FrontEnd>(g, hooks);
    frontEnd->Start();
  }
  UiRig(const UiRig&) = delete;
  UiRig& operator=(const UiRig&) = delete;

  WndStartup& startup() { return *frontEnd->Startup(); }
  WndMain* main() { return frontEnd->Main(); }

  SplitMix64 rng{12345};
  HeadlessServices services;  // boxes, the program's end and sounds, recorded
  DiskFiles files;
  Game g;
  int musicStarts = 0;
  std::vector<std::string> opened;
  std::unique_ptr<FrontEnd> frontEnd;
};

}  // namespace lv::test
