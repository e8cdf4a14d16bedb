// lonevector-sim: plays a recorded game without windows and prints its state after every tick.
//
//   lonevector-sim [--program-folder DIR] SCENARIO
//
// The program folder (sounds, and arcade.dat when the scenario names none) is the game's own, found
// from this executable as the game finds it, unless given.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "game/program_folder.h"
#include "recorders.h"
#include "run.h"
#include "scenario.h"

namespace {

constexpr char kUsage[] = "usage: lonevector-sim [--program-folder DIR] SCENARIO\n";

int Fail(const std::string& message) {
  std::cerr << "lonevector-sim: " << message << '\n';
  return 1;
}

int UsageError(const std::string& problem) {
  std::cerr << "lonevector-sim: " << problem << '\n' << kUsage;
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string programFolder;
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--program-folder") {
      if (i + 1 == argc) return UsageError("--program-folder needs a folder");
      programFolder = argv[++i];
      std::error_code error;
      if (!std::filesystem::is_directory(programFolder, error)) {
        return UsageError("--program-folder " + programFolder + ": not a folder");
      }
    } else if (!arg.empty() && arg[0] == '-') {
      return UsageError("unknown option '" + arg + "'");
    } else if (!scenarioPath.empty()) {
      return UsageError("one scenario at a time: '" + arg + "' after '" + scenarioPath + "'");
    } else {
      scenarioPath = arg;
    }
  }
  if (scenarioPath.empty()) return UsageError("no scenario given");
  if (programFolder.empty()) programFolder = lv::FindProgramFolder(lv::ExecutableFolder(argv[0]));

  const auto bytes = lv::DiskFiles().ReadAll(scenarioPath);
  if (!bytes) return Fail(scenarioPath + ": cannot read the scenario");

  try {
    const std::string base = std::filesystem::path(scenarioPath).parent_path().string();
    const lv::sim::Scenario scenario =
        lv::sim::ParseScenario(std::string(bytes->begin(), bytes->end()), base);
    std::error_code error;
    if (!scenario.dataPath.empty() && !std::filesystem::is_regular_file(scenario.dataPath, error)) {
      return Fail(scenarioPath + ": data: not a readable file: " + scenario.dataPath);
    }
    lv::sim::RunScenario(scenario, programFolder, stdout);
  } catch (const lv::sim::ScenarioError& error) {
    return Fail(scenarioPath + ": " + error.what());
  } catch (const lv::sim::RunError& error) {
    std::fflush(stdout);
    return Fail(scenarioPath + ": " + error.what());
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail("cannot write the output");
  return 0;
}
