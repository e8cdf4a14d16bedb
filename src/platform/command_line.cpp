/*
 * Reads the command line with CLI::App before any window opens and returns a CommandLine whose set
 * exitStatus means the program ends at once. --help prints a text built from four tables of rows,
 * and --version prints the version; each gives status 0, or 1 when standard output cannot be
 * flushed. A command line the parser refuses is reported on standard error with status 2. --data
 * is turned into a full path and checked for readability, with status 1 when it cannot be read.
 */
#include "platform/command_line.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/cli.h"
#include "game/program_folder.h"
#include "levels/file_bytes.h"
#include "platform/stderr_line.h"

namespace lv {

namespace {

// One line of a help table. A row whose name is empty carries on the meaning of the row above it,
// so it prints under the same column.
struct HelpRow {
  const char* name;
  const char* meaning;
};

constexpr HelpRow kOptions[] = {
    {"--data FILE", "play the levels of FILE, an arcade.dat of your own (see arcade-dat), with the"},
    {"", "game's own art, sounds and music; FILE is read at the start of every game"},
    {"-h, --help", "show this help and exit"},
    {"--version", "show the version and exit"},
};

constexpr HelpRow kControls[] = {
    {"Left / Right arrow", "move plane 1 (held: it glides with the keyboard's repeat)"},
    {"Enter", "fire plane 1"},
    {"Mouse", "steer (plane 1 alone; plane 2 in a two-player game)"},
    {"Any mouse button", "fire (plane 1 alone; plane 2 in a two-player game)"},
    {"P", "pause a local game (in a network game P does nothing: the game goes on)"},
    {"Esc", "quit"},
    {"First gamepad", "d-pad or left stick = the arrows, south button (A / Cross) or right"},
    {"", "trigger = Enter, Start = P"},
    {"Second gamepad", "in a two-player game: left stick = the mouse, south button = a click"},
    {"Either gamepad", "the south button ends the interlude; nothing on a pad quits"},
    {"", "a message box: south button or Start = OK or Yes, east button (B / Circle) = No"},
    {"Menus and boxes", "any pad: d-pad or left stick moves, A chooses, B goes back, Start opens the menu"},
};

// Typed in the game window, in either case.
constexpr HelpRow kCheats[] = {
    {"tarpon", "debug mode on or off"},
    {"gossamer", "both planes back in play with 100 lives"},
    {"marble", "stoned mode on or off: both planes wobble"},
};

// Every variable the game reads, its libraries' ones that a player may need included.
constexpr HelpRow kEnvironment[] = {
    {"LONEVECTOR_UPDATE_HOST",
     "the update server asked at start (name, name:port or [IPv6]:port) in place of "
     "the built-in one; empty: no update check"},
    {"LONEVECTOR_PORT", "the network game's TCP port, 1 to 65535, the same on both computers (default 1200)"},
    {"LONEVECTOR_LAN_EXTRAS",
     "1: a waiting host announces itself on the local network and asks the router to open its port, "
     "the join dialog lists the games it hears; 0: none of it (default: as built)"},
    {"LONEVECTOR_FRAME_LOG",
     "1: one line per painted frame on standard error (its time, the interval, the share drawn)"},
    {"XDG_CONFIG_HOME", "the settings file lives in its lonevector/ (default ~/.config)"},
    {"XDG_DATA_HOME", "the best runs live in its lonevector/ (default ~/.local/share)"},
    {"SDL_GAMECONTROLLERCONFIG", "more gamepad mappings, beyond those SDL knows"},
    {"SDL_AUDIODRIVER", "the sound output (\"pulseaudio\", \"alsa\"; \"dummy\": silence)"},
    {"QT_QPA_PLATFORM", "the display system (\"xcb\", \"wayland\")"},
    {"QT_SCALE_FACTOR", "enlarges the windows and the art on a high-density screen"},
};

// Prints one titled table with every meaning starting in one column, two spaces past the longest
// name.
template <std::size_t N>
void WriteRows(std::ostream& out, const char* heading, const HelpRow (&rows)[N]) {
  std::size_t width = 0;
  for (const HelpRow& row : rows) width = std::max(width, std::string(row.name).size());
  out << '\n' << heading << ":\n";
  for (const HelpRow& row : rows) {
    const std::string name = row.name;
    // Each name is padded to width + 2. In kControls the longest name is "Left / Right arrow", 18
    // characters, so "Enter" (5) gets 18 - 5 + 2 = 15 spaces. An empty continuation name gets the
    // full 20.
    out << "  " << name << std::string(width - name.size() + 2, ' ') << row.meaning << '\n';
  }
}

// programFolder is printed as the first place the content is looked for; the installed folder
// follows it.
std::string HelpText(const std::string& programFolder) {
  std::ostringstream out;
  out << "Usage: lonevector [--data FILE] [--help | --version]\n"
         "Lone Vector: a full-screen arcade shooter for one or two players. Every game, single,\n"
         "two players on one computer or over the network, is chosen from the title window's menu.\n";
  WriteRows(out, "Options", kOptions);
  WriteRows(out, "Controls", kControls);
  WriteRows(out, "Cheat codes (typed in the game window)", kCheats);
  WriteRows(out, "Environment", kEnvironment);
  out << "\nContent (arcade.dat, art/, sound/, music/):\n"
      << "  " << programFolder << "\n"
      << "  beside the program in a build folder, or " << InstalledDataFolder()
      << " from the program's folder\n"
         "  when installed; the working directory does not count. With --data FILE every game plays\n"
         "  FILE in place of arcade.dat.\n"
         "\nFiles the game writes:\n"
         "  $XDG_CONFIG_HOME/lonevector/lonevector.conf  the settings (Game > Settings...), INI; with\n"
         "      no file every setting is its default\n"
         "  $XDG_DATA_HOME/lonevector/best-runs  the ten best runs of each local mode, plain text\n"
         "\nExit status: 0 when the player quits, 1 when the game data file is missing or bad, 2 on a\n"
         "wrong command line.\n";
  return out.str();
}

// Why the file of --data cannot be played, if it cannot: said once, before any window opens,
// rather than at the first game. What it holds is the game start's to check, at every game.
std::optional<std::string> DataFileProblem(const std::string& path) {
  // Reached for "--data ''" and when the path could not be made absolute: ReadCommandLine then
  // keeps the name as typed.
  if (path.empty()) return "--data: no file named";
  // Only readability is checked here. The bytes read are dropped.
  if (ReadFileBytes(path)) return std::nullopt;
  return "--data: cannot read " + path + ": " + WhyFileUnreadable(path);
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv, const std::string& programFolder) {
  CLI::App app("Lone Vector", "lonevector");
  // The help is the game's own text (controls, environment, content folder), not a list of options.
  bool version = false;
  cli::AddHelpAndVersion(app, version);
  std::string dataFile;
  app.add_option("--data", dataFile)->type_name("FILE");
  CommandLine line;
  try {
    // An argc of 0 still hands the parser a count of 1, the slot it takes for the program's name.
    app.parse(std::max(argc, 1), argv);  // argv[0] is not read: the name is given above
  } catch (const CLI::CallForHelp&) {
    std::cout << HelpText(programFolder);
    line.exitStatus = std::cout.flush() ? 0 : 1;
    return line;
  } catch (const CLI::ParseError& error) {
    SayOnStderr(cli::Refusal(app, error, argc, argv));
    std::cerr << "Try 'lonevector --help' for more information.\n";
    line.exitStatus = 2;
    return line;
  }
  // --version is answered only after a parse that succeeded, so a wrong command line that also
  // holds --version is refused with 2.
  if (version) {
    std::cout << cli::VersionText("lonevector");
    line.exitStatus = std::cout.flush() ? 0 : 1;
    return line;
  }
  // The count, not the string, tells "--data ''" (an empty name, refused below) from no --data at
  // all.
  if (app.count("--data") > 0) {
    // Named as typed, relative to the working directory; kept as a full path, so that the game's
    // messages name the file the player can find.
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(dataFile, error);
    // lexically_normal drops "." and ".." parts: with the working directory /games,
    // "./a/../my.dat" becomes "/games/my.dat". On an error, or an empty name, the name is kept as
    // typed.
    line.dataFile = error || dataFile.empty() ? dataFile : full.lexically_normal().string();
    // Status 1 here is the "data file missing or bad" case of the help's exit status.
    if (const auto problem = DataFileProblem(line.dataFile)) {
      SayOnStderr(*problem);
      line.exitStatus = 1;
    }
  }
  return line;
}

}  // namespace lv
