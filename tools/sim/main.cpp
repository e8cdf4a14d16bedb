// lonevector-sim: plays a recorded game without windows and prints its state after every tick, or
// lets a simple pilot play a data file.
//
//   lonevector-sim [--program-folder DIR] SCENARIO
//   lonevector-sim --playtest DAT [N]
//
// The program folder (sounds, and arcade.dat when the scenario names none) is the game's own, found
// from this executable as the game finds it, unless given. The playtest needs none: it plays DAT
// without sound.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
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
    "       lonevector-sim --version\n"
    "           show the version\n"
    "Exit status: 0 when played through; 1 when the scenario is bad or its random numbers ran out, a\n"
    "file cannot be read, or the game refuses the data file of a playtest; 2 on a wrong command line.\n";

int Fail(const std::string& message) {
  std::cerr << "lonevector-sim: " << message << '\n';
  return 1;
}

// N of --playtest DAT [N]: checked before DAT is read.
std::string GamesCountProblem(const std::string& seeds) {
  int count = 0;
  const char* end = seeds.data() + seeds.size();
  const auto parsed = std::from_chars(seeds.data(), end, count);
  if (parsed.ec == std::errc() && parsed.ptr == end && count >= 1 && count <= 1000) return {};
  return "the number of games must be a whole number from 1 to 1000, not '" + seeds + "'";
}

// --playtest DAT [N], N already checked.
int Playtest(const std::vector<std::string>& args) {
  const std::string& path = args[0];
  const int count = args.size() == 2 ? std::stoi(args[1]) : 5;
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
  CLI::App app("lonevector-sim", "lonevector-sim");
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  bool version = false;
  lv::cli::AddHelpAndVersion(app, version);
  std::string programFolder;
  std::string scenarioPath;
  std::vector<std::string> playtest;
  CLI::Option* scenarioOption = app.add_option("SCENARIO", scenarioPath);
  // The checks go without a description, which CLI11 would add to DIR and DAT [N] in its messages.
  CLI::Option* folderOption = app.add_option("--program-folder", programFolder)
                                  ->type_name("DIR")
                                  ->check(CLI::ExistingDirectory.description(""));
  // The playtest plays DAT alone: no scenario and no program folder.
  app.add_option("--playtest", playtest)
      ->type_name("DAT [N]")
      ->expected(1, 2)
      ->multi_option_policy(CLI::MultiOptionPolicy::Throw)
      ->check(CLI::Validator(GamesCountProblem, "").application_index(1))
      ->excludes(scenarioOption)
      ->excludes(folderOption);
  try {
    app.parse(std::max(argc, 1), argv);  // argv[0] is not read: the name is given above
    if (version) {
      std::cout << lv::cli::VersionText("lonevector-sim");
      return 0;
    }
    if (playtest.empty() && scenarioPath.empty()) throw CLI::RequiredError("SCENARIO");
  } catch (const CLI::CallForHelp&) {
    std::cout << kUsage;
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "lonevector-sim: " << lv::Shown(lv::cli::Refusal(app, error, argc, argv)) << '\n' << kUsage;
    return 2;
  }
  if (!playtest.empty()) return Playtest(playtest);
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
