#pragma once
// What every program of the game (the game itself and its tools) does the same way on its command
// line, which CLI11 reads: -h/--help and --version, and refusals a person can read.

#include <CLI/CLI.hpp>
#include <string>

namespace lv::cli {

// -h/--help and --version, neither taking a value; `version` is set when --version was given.
void AddHelpAndVersion(CLI::App& app, bool& version);

// What is wrong with the command line, in the words of `error` except where they mislead: the
// arguments no one expected in the order they were typed (CLI11 lists them last first), and a value
// given to a flag that takes none named as typed ("--help takes no value: --help=foo").
std::string Refusal(const CLI::App& app, const CLI::ParseError& error, int argc, char** argv);

// --version's text: "NAME (Lone Vector) BUILD" (the game itself: "Lone Vector BUILD") and the licence.
std::string VersionText(const std::string& program);

}  // namespace lv::cli
