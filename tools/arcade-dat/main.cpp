// arcade-dat: compiles the campaign text into arcade.dat, dumps a data file back to text, and
// checks a data file the way the game will read it.

#include <charconv>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "game/services.h"
#include "levels/datafile_check.h"
#include "levels/level_text.h"
#include "playtest.h"

namespace {

constexpr char kUsage[] =
    "usage: arcade-dat compile TEXT OUT   compile a level text into a data file (refused if it has errors)\n"
    "       arcade-dat dump DAT           write the levels the game can reach and the exclusion list as "
    "text\n"
    "       arcade-dat check DAT          report errors and warnings with their byte positions\n"
    "       arcade-dat playtest DAT [N]   let a simple pilot play N games (seeds 1..N, default 5)\n"
    "       arcade-dat --help             show this text\n"
    "Exit status: 0 when done without errors, 1 on errors, 2 on a wrong command line.\n";

std::optional<std::string> ReadFile(const std::string& path) {
  const auto bytes = lv::DiskFiles().ReadAll(path);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  const auto text = ReadFile(path);
  if (!text) {
    std::cerr << "arcade-dat: cannot read " << path << "\n";
    return std::nullopt;
  }
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

void Report(const std::string& path, const lv::CheckedFile& checked) {
  for (const lv::Finding& finding : checked.findings) {
    std::cerr << path << ": " << lv::FindingText(finding) << "\n";
  }
}

int Compile(const std::string& textPath, const std::string& outPath) {
  const auto text = ReadFile(textPath);
  if (!text) {
    std::cerr << "arcade-dat: cannot read " << textPath << "\n";
    return 1;
  }
  const lv::CompiledText compiled = lv::CompileLevelText(*text);
  for (const lv::TextError& error : compiled.errors) {
    std::cerr << textPath << ":" << error.line << ": error: " << error.message << "\n";
  }
  if (!compiled.errors.empty()) return 1;
  const std::vector<std::uint8_t> bytes = lv::WriteDataFile(compiled.content);
  const lv::CheckedFile checked = lv::CheckDataFile(bytes);
  Report(outPath, checked);
  if (checked.HasErrors()) return 1;
  const std::size_t written = compiled.content.levels.size();
  const std::size_t reached = checked.content.levels.size();
  if (reached < written) {
    const std::string unreached =
        reached + 1 == written ? "level " + std::to_string(written)
                               : "levels " + std::to_string(reached + 1) + " to " + std::to_string(written);
    std::cerr << textPath << ": warning: " << unreached << " can never be reached: level " << reached
              << " cannot end\n";
  }
  std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) {
    std::cerr << "arcade-dat: cannot write " << outPath << "\n";
    return 1;
  }
  return 0;
}

int Dump(const std::string& path) {
  const auto bytes = ReadBytes(path);
  if (!bytes) return 1;
  const lv::CheckedFile checked = lv::CheckDataFile(*bytes);
  Report(path, checked);
  std::cout << lv::DumpLevelText(checked.content);
  return checked.HasErrors() ? 1 : 0;
}

int Check(const std::string& path) {
  const auto bytes = ReadBytes(path);
  if (!bytes) return 1;
  const lv::CheckedFile checked = lv::CheckDataFile(*bytes);
  Report(path, checked);
  std::cout << path << ": " << checked.content.levels.size() << " levels, "
            << checked.content.exclusionList.size() << " exclusion entries, " << checked.findings.size()
            << " findings\n";
  return checked.HasErrors() ? 1 : 0;
}

int Play(const std::string& path, const std::string& seeds) {
  const auto bytes = ReadBytes(path);
  if (!bytes) return 1;
  int count = 0;
  const auto parsed = std::from_chars(seeds.data(), seeds.data() + seeds.size(), count);
  if (parsed.ec != std::errc() || parsed.ptr != seeds.data() + seeds.size() || count < 1 || count > 1000) {
    std::cerr << kUsage;
    return 2;
  }
  constexpr std::int64_t kMaxTicks = 20 * 60 * 60;  // an hour of play
  const auto runs = lv::Playtest(*bytes, count, kMaxTicks);
  std::cout << lv::PlaytestReport(runs);
  return runs.front().refused ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (args.size() == 3 && args[0] == "compile") return Compile(args[1], args[2]);
  if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
  if (args.size() == 2 && args[0] == "check") return Check(args[1]);
  if (args.size() == 2 && args[0] == "playtest") return Play(args[1], "5");
  if (args.size() == 3 && args[0] == "playtest") return Play(args[1], args[2]);
  std::cerr << kUsage;
  return 2;
}
