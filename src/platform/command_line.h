#pragma once
// The game's command line: --data FILE, --help and --version. The help text lives in
// command_line.cpp alone (its tables of options, controls and environment variables); the man page
// repeats it for readers without the program at hand.

#include <optional>
#include <string>

namespace lv {

struct CommandLine {
  // Set when the program is to end at once with this status: --help and --version answered, a
  // wrong command line or a --data file that cannot be read refused on standard error.
  std::optional<int> exitStatus;
  // --data FILE as a full path: the data file every game plays in place of the program folder's
  // arcade.dat. Empty: the program folder's.
  std::string dataFile;
};

// Reads the command line before any window opens and says what it must on the terminal.
CommandLine ReadCommandLine(int argc, char** argv, const std::string& programFolder);

}  // namespace lv
