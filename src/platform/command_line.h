#pragma once
// The game's command line: it takes no arguments besides --help and --version. The help text lives
// in command_line.cpp alone (its tables of controls and environment variables); the man page
// repeats it for readers without the program at hand.

#include <optional>
#include <string>

namespace lv {

// Handles --help, --version and wrong arguments before any window opens: prints what they ask for
// (a refusal on standard error) and returns the exit status; nothing when the game is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv, const std::string& programFolder);

}  // namespace lv
