// Lone Vector: the program starts with the title window; every game is chosen from its menu.

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTime>
#include <cstdio>

#include "game/game.h"
#include "platform/audio.h"
#include "platform/net_link.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_program.h"
#include "platform/shell.h"
#include "sound/music.h"
#include "ui/front_end.h"
#include "ui/web_settings.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Lone Vector"));
  // The game ends only through its own paths (Esc, Quit, a bad data file, closing a full-screen
  // window), never because its last window was hidden.
  QApplication::setQuitOnLastWindowClosed(false);

  const QString programFolder = QCoreApplication::applicationDirPath();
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
  game.services.programFolder = programFolder.toStdString();
  game.services.netPort = lv::NetPortFromEnvironment(
      [](const std::string& complaint) { std::fprintf(stderr, "%s\n", complaint.c_str()); });
  game.services.secondsSinceMidnight = [] {
    return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay() / 1000);
  };

  lv::FrontEndHooks hooks;
  hooks.screen = [] { return QGuiApplication::primaryScreen()->geometry(); };
  hooks.startMusic = [&audio, &game] {
    audio->StartPlaylist(lv::ProgramPath(game.services.programFolder, lv::kMusicPlaylist));
  };
  hooks.openWebAddress = lv::OpenWebAddress;
  hooks.programFolder = programFolder;
  hooks.web = lv::BuiltInWebSettings();

  lv::FrontEnd frontEnd(game, hooks);
  frontEnd.Start();
  if (program.Ended()) return 0;
  return app.exec();
}
