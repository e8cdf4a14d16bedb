// lonevector-sim: plays a recorded game without windows and prints its state after every tick, or
// lets a simple pilot play a data file.
//
//   lonevector-sim [--program-folder DIR] SCENARIO
//   lonevector-sim --playtest DAT [N]
//
// The program folder (sounds, and arcade.dat when the scenario names none) is the game's own, found
// from this executable as the game finds it, unless given. The playtest needs none: it plays DAT
// without sound.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "game/program_folder.h"
#include "game/services.h"
#include "levels/terminal_text.h"
#include "playtest.h"
#include "recorders.h"
#include "run.h"
#include "scenario.h"

namespace {

constexpr char kUsage[] =
    "usage: lonevector-sim [--program-folder DIR] SCENARIO\n"
    "           play a recorded game and print the state after every tick, one JSON object a line\n"
    "       lonevector-sim --playtest DAT [N]\n"
    "           let a simple pilot play N games on DAT (seeds 1..N, default 5) and say how far each got\n"
    "       lonevector-sim --help\n"
    "           show this text\n"
    "Exit status: 0 when played through; 1 when the scenario is bad or its random numbers ran out, a\n"
    "file cannot be read, or the game refuses the data file of a playtest; 2 on a wrong command line.\n";

int Fail(const std::string& message) {
  std::cerr << "lonevector-sim: " << message << '\n';
  return 1;
}

int UsageError(const std::string& problem) {
  std::cerr << "lonevector-sim: " << problem << '\n' << kUsage;
  return 2;
}

// --playtest DAT [N]: the whole command line after the option.
int Playtest(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) {
    const std::size_t given = args.size();
    return UsageError("--playtest takes DAT [N], not " + std::to_string(given) +
                      (given == 1 ? " argument" : " arguments"));
  }
  const std::string& path = args[0];
  const std::string seeds = args.size() == 2 ? args[1] : "5";
  int count = 0;
  const auto parsed = std::from_chars(seeds.data(), seeds.data() + seeds.size(), count);
  if (parsed.ec != std::errc() || parsed.ptr != seeds.data() + seeds.size() || count < 1 || count > 1000) {
    return UsageError("--playtest: the number of games must be a whole number from 1 to 1000, not '" +
                      lv::Shown(seeds) + "'");
  }
  lv::DiskFiles disk;
  const auto bytes = disk.ReadAll(path);
  if (!bytes) return Fail("cannot read " + lv::Shown(path) + ": " + disk.WhyUnreadable(path));
  constexpr std::int64_t kMaxTicks = 20 * 60 * 60;  // an hour of play
  const auto runs = lv::sim::Playtest(*bytes, count, kMaxTicks);
  std::cout << lv::sim::PlaytestReport(runs);
  return runs.front().refused ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "--playtest") {
    return Playtest(std::vector<std::string>(argv + 2, argv + argc));
  }
  std::string programFolder;
  std::string scenarioPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--playtest") return UsageError("--playtest comes first and plays without a scenario");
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
