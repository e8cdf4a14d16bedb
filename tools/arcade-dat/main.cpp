// arcade-dat: compiles the campaign text into arcade.dat, dumps a data file back to text, and
// checks a data file the way the game will read it.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "levels/datafile_check.h"
#include "levels/file_bytes.h"
#include "levels/level_text.h"
#include "levels/terminal_text.h"

namespace {

using lv::Shown;

constexpr char kUsage[] =
    "usage: arcade-dat compile TEXT OUT   compile a level text into a data file (refused if it has errors)\n"
    "       arcade-dat dump DAT           write the levels the game can reach and the exclusion list as "
    "text\n"
    "       arcade-dat check DAT          report errors and warnings with their byte positions\n"
    "       arcade-dat --help             show this text\n"
    "       arcade-dat --version          show the version\n"
    "Exit status: 0 when done without errors, 1 on errors, 2 on a wrong command line.\n";

// A flood of mistakes (a binary file given as a text) is cut after this many lines.
constexpr std::size_t kMaxReportedLines = 50;

// Writes the report lines to standard error, the first kMaxReportedLines of them.
void Report(const std::vector<std::string>& lines) {
  for (std::size_t i = 0; i < lines.size() && i < kMaxReportedLines; ++i) std::cerr << lines[i] << '\n';
  if (lines.size() > kMaxReportedLines) {
    std::cerr << "arcade-dat: ... and " << lines.size() - kMaxReportedLines << " more\n";
  }
}

int UsageError(const std::string& problem) {
  std::cerr << "arcade-dat: " << Shown(problem) << '\n' << kUsage;
  return 2;
}

std::optional<std::string> ReadFile(const std::string& path) {
  const auto bytes = lv::ReadFileBytes(path);
  if (!bytes) {
    std::cerr << "arcade-dat: cannot read " << Shown(path) << ": " << lv::WhyFileUnreadable(path) << '\n';
    return std::nullopt;
  }
  return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  const auto text = ReadFile(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

void ReportFindings(const std::string& path, const lv::CheckedFile& checked) {
  std::vector<std::string> lines;
  for (const lv::Finding& finding : checked.findings)
    lines.push_back(Shown(path) + ": " + lv::FindingText(finding));
  Report(lines);
}

// What the check of the compiled bytes found, told against the text lines that wrote those bytes.
std::vector<std::string> FindingsInText(const std::string& textPath, const lv::CompiledText& compiled,
                                        const lv::CheckedFile& checked) {
  std::vector<std::string> lines;
  for (const lv::Finding& finding : checked.findings) {
    const int line = lv::TextLineOfByte(compiled, finding.position);
    // A finding that stands for several alike names the lines of the others after its message.
    std::vector<int> others;
    for (const std::int64_t position : finding.alsoAt) {
      const int other = lv::TextLineOfByte(compiled, position);
      if (other > 0 && other != line && std::find(others.begin(), others.end(), other) == others.end()) {
        others.push_back(other);
      }
    }
    std::string also;
    for (const int other : others) also += (also.empty() ? "" : ", ") + std::to_string(other);
    if (!also.empty()) also = " (also line" + std::string(others.size() == 1 ? " " : "s ") + also + ")";
    lines.push_back(Shown(textPath) + (line > 0 ? ":" + std::to_string(line) : std::string()) +
                    (finding.error ? ": error: " : ": warning: ") + finding.message + also);
  }
  return lines;
}

bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::cerr << "arcade-dat: cannot write " << Shown(path) << ": " << std::strerror(errno) << '\n';
  return false;
}

int Compile(const std::string& textPath, const std::string& outPath) {
  const auto text = ReadFile(textPath);
  if (!text) return 1;
  const lv::CompiledText compiled = lv::CompileLevelText(*text);
  std::vector<std::string> report;
  for (const lv::TextError& error : compiled.errors) {
    report.push_back(Shown(textPath) + ":" + std::to_string(error.line) + ": error: " + Shown(error.message));
  }
  if (!report.empty()) {
    Report(report);
    return 1;
  }
  const std::vector<std::uint8_t> bytes = lv::WriteDataFile(compiled.content);
  const lv::CheckedFile checked = lv::CheckDataFile(bytes);
  report = FindingsInText(textPath, compiled, checked);
  Report(report);
  if (checked.HasErrors()) return 1;
  return WriteFile(outPath, bytes) ? 0 : 1;
}

int Dump(const std::string& path) {
  const auto bytes = ReadBytes(path);
  if (!bytes) return 1;
  const lv::CheckedFile checked = lv::CheckDataFile(*bytes);
  ReportFindings(path, checked);
  std::cout << lv::DumpLevelText(checked.content);
  return checked.HasErrors() ? 1 : 0;
}

int Check(const std::string& path) {
  const auto bytes = ReadBytes(path);
  if (!bytes) return 1;
  const lv::CheckedFile checked = lv::CheckDataFile(*bytes);
  ReportFindings(path, checked);
  const auto count = [](std::size_t n, const char* one, const char* many) {
    return lv::Plural(static_cast<std::int64_t>(n), one, many);
  };
  std::cout << Shown(path) << ": " << count(checked.content.levels.size(), "level", "levels") << ", "
            << count(checked.content.exclusionList.size(), "exclusion entry", "exclusion entries") << ", "
            << count(checked.findings.size(), "finding", "findings") << "\n";
  return checked.HasErrors() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("arcade-dat", "arcade-dat");
  bool version = false;
  lv::cli::AddHelpAndVersion(app, version);
  // At most one command here; none is refused after parsing, so that a word that is no command is
  // named as such rather than as a missing command.
  app.require_subcommand(0, 1);
  std::string textPath;
  std::string outPath;
  std::string datPath;
  CLI::App* compile = app.add_subcommand("compile");
  compile->add_option("TEXT", textPath)->required();
  compile->add_option("OUT", outPath)->required();
  CLI::App* dump = app.add_subcommand("dump");
  dump->add_option("DAT", datPath)->required();
  CLI::App* check = app.add_subcommand("check");
  check->add_option("DAT", datPath)->required();
  try {
    app.parse(std::max(argc, 1), argv);  // argv[0] is not read: the name is given above
    if (version) {
      std::cout << lv::cli::VersionText("arcade-dat");
      return 0;
    }
    if (app.get_subcommands().empty()) throw CLI::RequiredError::Subcommand(1);
  } catch (const CLI::CallForHelp&) {
    std::cout << kUsage;
    return 0;
  } catch (const CLI::ExtrasError& error) {
    // Words before any command: the first is the command the person meant.
    const std::vector<std::string> words = app.remaining(true);
    if (app.get_subcommands().empty() && !words.empty()) {
      return UsageError(words.front() + " is not a command: the commands are compile, dump and check");
    }
    return UsageError(lv::cli::Refusal(app, error, argc, argv));
  } catch (const CLI::ParseError& error) {
    return UsageError(lv::cli::Refusal(app, error, argc, argv));
  }
  if (compile->parsed()) return Compile(textPath, outPath);
  if (dump->parsed()) return Dump(datPath);
  return Check(datPath);
}
