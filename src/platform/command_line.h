#pragma once
// The game's command line: it takes no arguments besides --help and --version. The help text lives
// in command_line.cpp alone (its tables of controls and environment variables); the man page
// repeats it for readers without the program at hand.

#include <optional>
#include <string>
#include <vector>

namespace lv {

// What the arguments after the program's name ask for; a refusal carries its reason.
struct CommandLine {
  enum class Action { kPlay, kHelp, kVersion, kRefuse };
  Action action = Action::kPlay;
  std::string refusal;
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// `programFolder` is where this copy of the game found its content.
std::string HelpText(const std::string& programFolder);
std::string VersionText();

// Handles --help, --version and wrong arguments before any window opens: prints what they ask for
// (a refusal on standard error) and returns the exit status; nothing when the game is to start.
std::optional<int> AnswerCommandLine(int argc, char** argv, const std::string& programFolder);

}  // namespace lv
