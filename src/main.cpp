// Lone Vector: the program starts with the title window; every game is chosen from its menu.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <cstdio>
#include <optional>
#include <string>

#include "game/game.h"
#include "game/program_folder.h"
#include "platform/audio.h"
#include "platform/command_line.h"
#include "platform/gamepads.h"
#include "platform/lan_extras.h"
#include "platform/net_link.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_program.h"
#include "platform/shell.h"
#include "sound/music.h"
#include "ui/front_end.h"
#include "ui/web_settings.h"

int main(int argc, char** argv) {
  // The program folder is found before any window: --help names it, and it needs no display.
  const std::string programFolder = lv::FindProgramFolder(lv::ExecutableFolder(argc > 0 ? argv[0] : nullptr));
  if (const std::optional<int> status = lv::AnswerCommandLine(argc, argv, programFolder)) return *status;

  lv::NameTheProgramInQtMessages();
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lone Vector"));
  // The game ends only through its own paths (Esc, Quit, a bad data file, closing a full-screen
  // window), never because its last window was hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  std::unique_ptr<lv::Audio> audio = lv::Audio::Open();
  lv::SplitMix64 rng;
  lv::QtDialogs dialogs;
  lv::QtProgramControl program;
  lv::DiskFiles files;

  lv::Game game;
  game.services.rng = &rng;
  game.services.dialogs = &dialogs;
  game.services.program = &program;
  game.services.audio = audio.get();
  game.services.files = &files;
  game.services.programFolder = programFolder;
  game.services.netPort = lv::NetPortFromEnvironment(
      [](const std::string& complaint) { std::fprintf(stderr, "lonevector: %s\n", complaint.c_str()); });
  game.services.secondsSinceMidnight = [] {
    return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
  };

  lv::FrontEndHooks hooks;
  hooks.screen = [] { return QGuiApplication::primaryScreen()->geometry(); };
  hooks.startMusic = [&audio, &game] {
    audio->StartPlaylist(lv::ProgramPath(game.services.programFolder, lv::kMusicPlaylist));
  };
  hooks.openWebAddress = lv::OpenWebAddress;
  hooks.programFolder = QString::fromStdString(programFolder);
  hooks.web = lv::BuiltInWebSettings();
  hooks.lanExtras = lv::LanExtrasFromEnvironment(
      [](const std::string& complaint) { std::fprintf(stderr, "lonevector: %s\n", complaint.c_str()); });
  lv::SdlGamepads pads;
  hooks.pads = &pads;
  hooks.answerBox = [&dialogs](bool yes) { dialogs.Answer(yes); };

  lv::FrontEnd frontEnd(game, hooks);
  dialogs.afterClose = [&frontEnd] { frontEnd.BoxClosed(); };
  dialogs.owner = [&frontEnd] { return frontEnd.BoxOwner(); };
  frontEnd.Start();
  if (program.Ended()) return program.ExitStatus();
  return app.exec();
}
