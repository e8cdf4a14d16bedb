// Lone Vector: the program starts with the title window; every game is chosen from its menu.

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <optional>
#include <string>

#include "base/data_folder.h"
#include "game/game.h"
#include "game/program_folder.h"
#include "game/subtitled_audio.h"
#include "platform/audio.h"
#include "platform/command_line.h"
#include "platform/display_system.h"
#include "platform/gamepads.h"
#include "platform/lan_extras.h"
#include "platform/live_settings.h"
#include "platform/net_link.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_program.h"
#include "platform/settings_file.h"
#include "platform/shell.h"
#include "platform/stderr_line.h"
#include "platform/web_settings.h"
#include "sound/music.h"
#include "ui/front_end.h"

int main(int argc, char** argv) {
  // The program folder is found before any window: --help names it, and it needs no display.
  const std::string programFolder = lv::FindProgramFolder(lv::ExecutableFolder(argc > 0 ? argv[0] : nullptr));
  const lv::CommandLine commandLine = lv::ReadCommandLine(argc, argv, programFolder);
  if (commandLine.exitStatus) return *commandLine.exitStatus;

  if (!lv::DisplayReachable()) {
    lv::SayOnStderr(
        "no display found: start the game from a desktop session, or name one with DISPLAY (X11) or "
        "WAYLAND_DISPLAY (Wayland)");
    return 1;
  }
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

  // The player's settings; with no settings file every one is what the game has always done.
  lv::LiveSettings liveSettings(lv::SettingsPath());
  lv::FollowSoundSettings(liveSettings, *audio);
  liveSettings.playSample = [&audio, &programFolder](const std::string& relative) {
    audio->PlayAsync(lv::InDataFolder(programFolder, lv::data_folder::kSound / relative));
  };
  liveSettings.previewMusic = [&audio, &programFolder](bool on) {
    if (on) {
      audio->PreviewMusic(lv::InDataFolder(programFolder, lv::data_folder::kMusicPlaylist));
    } else {
      audio->StopMusicPreview();
    }
  };
  // Every recording the game plays goes through its subtitle on the way to the speakers.
  QElapsedTimer soundClock;
  soundClock.start();
  lv::SubtitledAudio subtitled(audio.get(), lv::SubtitleTrack(lv::LoadSubtitleTable(files, programFolder)),
                               programFolder, [&soundClock] { return soundClock.elapsed(); });

  lv::Game game;
  game.services.rng = &rng;
  game.services.dialogs = &dialogs;
  game.services.program = &program;
  game.services.audio = &subtitled;
  game.services.files = &files;
  game.services.programFolder = programFolder;
  game.services.gameDataFile = commandLine.dataFile;
  game.services.netPort = lv::NetPortFromEnvironment(lv::SayOnStderr);
  game.services.secondsSinceMidnight = [] {
    return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
  };

  lv::FrontEndHooks hooks;
  hooks.screen = [] { return QGuiApplication::primaryScreen()->geometry(); };
  hooks.startMusic = [&audio, &game] {
    audio->StartPlaylist(lv::InDataFolder(game.services.programFolder, lv::data_folder::kMusicPlaylist));
  };
  hooks.openWebAddress = lv::OpenWebAddress;
  hooks.programFolder = QString::fromStdString(programFolder);
  hooks.web = lv::BuiltInWebSettings();
  hooks.lanExtras = lv::LanExtrasFromEnvironment(lv::SayOnStderr);
  lv::SdlGamepads pads;
  hooks.pads = &pads;
  hooks.answerBox = [&dialogs](bool yes) { dialogs.Answer(yes); };
  hooks.liveSettings = &liveSettings;
  hooks.bestRunsPath = lv::BestRunsPath().toStdString();
  hooks.subtitle = [&subtitled] { return QString::fromStdString(subtitled.Line()); };

  lv::FrontEnd frontEnd(game, hooks);
  dialogs.afterClose = [&frontEnd] { frontEnd.BoxClosed(); };
  dialogs.owner = [&frontEnd] { return frontEnd.BoxOwner(); };
  frontEnd.Start();
  if (program.Ended()) return program.ExitStatus();
  return app.exec();
}
