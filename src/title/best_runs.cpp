#include "title/best_runs.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace lv {
namespace {

constexpr char kHeading[] = "# Lone Vector best runs: mode level kills date";
constexpr std::size_t kLongestLine = 200;

std::optional<std::int64_t> Number(std::string_view text, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low ||
      value > high) {
    return std::nullopt;
  }
  return value;
}

bool IsDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto year = Number(text.substr(0, 4), 1970, 9999);
  const auto month = Number(text.substr(5, 2), 1, 12);
  const auto day = Number(text.substr(8, 2), 1, 31);
  return year && month && day;
}

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t blank = line.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? line.size() : blank;
    words.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string Error() { return std::strerror(errno); }

}  // namespace

const char* RunModeName(RunMode mode) { return mode == RunMode::Two ? "two" : "single"; }

bool BetterRun(const BestRun& a, const BestRun& b) {
  if (a.level != b.level) return a.level > b.level;
  return a.kills > b.kills;
}

std::vector<BestRun> RunsOf(const std::vector<BestRun>& runs, RunMode mode) {
  std::vector<BestRun> of;
  std::copy_if(runs.begin(), runs.end(), std::back_inserter(of),
               [mode](const BestRun& r) { return r.mode == mode; });
  std::stable_sort(of.begin(), of.end(), BetterRun);
  if (of.size() > kBestRunsKept) of.resize(kBestRunsKept);
  return of;
}

std::optional<std::size_t> AddRun(std::vector<BestRun>& runs, const BestRun& run) {
  const std::vector<BestRun> mine = RunsOf(runs, run.mode);
  // After every run as good as it: an earlier run keeps its place (the sort is stable, and the
  // new run comes last).
  const auto place =
      static_cast<std::size_t>(std::upper_bound(mine.begin(), mine.end(), run, BetterRun) - mine.begin());
  runs.push_back(run);
  std::vector<BestRun> kept = RunsOf(runs, RunMode::Single);
  const std::vector<BestRun> two = RunsOf(runs, RunMode::Two);
  kept.insert(kept.end(), two.begin(), two.end());
  runs = std::move(kept);
  if (place >= kBestRunsKept) return std::nullopt;
  return place;
}

std::string WriteBestRuns(const std::vector<BestRun>& runs) {
  std::ostringstream out;
  out << kHeading << '\n';
  for (const RunMode mode : {RunMode::Single, RunMode::Two}) {
    for (const BestRun& r : RunsOf(runs, mode)) {
      out << RunModeName(r.mode) << ' ' << r.level << ' ' << r.kills << ' ' << r.date << '\n';
    }
  }
  return out.str();
}

std::optional<std::vector<BestRun>> ReadBestRuns(std::string_view text, std::string* why) {
  auto refuse = [why](std::size_t lineNumber,
                      const std::string& what) -> std::optional<std::vector<BestRun>> {
    if (why != nullptr) *why = "line " + std::to_string(lineNumber) + ": " + what;
    return std::nullopt;
  };
  if (text.size() > kLongestBestRunsFile) return refuse(1, "the file is too long");
  std::vector<BestRun> runs;
  std::size_t start = 0, lineNumber = 0;
  while (start < text.size()) {
    ++lineNumber;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() > kLongestLine) return refuse(lineNumber, "too long");
    if (line.empty() || line.front() == '#') continue;
    const std::vector<std::string_view> words = Words(line);
    if (words.size() != 4) return refuse(lineNumber, "not 'mode level kills date'");
    BestRun run;
    if (words[0] == "single") {
      run.mode = RunMode::Single;
    } else if (words[0] == "two") {
      run.mode = RunMode::Two;
    } else {
      return refuse(lineNumber, "no mode 'single' or 'two'");
    }
    const auto level = Number(words[1], 1, 32767);
    const auto kills = Number(words[2], 0, INT32_MAX);
    if (!level || !kills || !IsDate(words[3])) return refuse(lineNumber, "no level, kills and date");
    run.level = static_cast<int>(*level);
    run.kills = static_cast<std::int32_t>(*kills);
    run.date = std::string(words[3]);
    runs.push_back(run);
  }
  // Only the ten best of each mode are kept; a longer list is trimmed, not refused.
  std::vector<BestRun> kept = RunsOf(runs, RunMode::Single);
  const std::vector<BestRun> two = RunsOf(runs, RunMode::Two);
  kept.insert(kept.end(), two.begin(), two.end());
  return kept;
}

std::vector<BestRun> LoadBestRunsFile(const std::string& path, const BestRunsComplaint& complain) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (error || status.type() == fs::file_type::not_found) return {};
  std::string why;
  std::optional<std::vector<BestRun>> runs;
  // Only a regular file is opened: a pipe or a device could hold the game up for ever.
  if (!fs::is_regular_file(fs::status(path, error))) {
    why = "it is not a regular file";
  } else if (fs::file_size(path, error) > kLongestBestRunsFile || error) {
    why = "it is longer than " + std::to_string(kLongestBestRunsFile) + " bytes";
  } else {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) {
      why = "it cannot be read";
    } else {
      runs = ReadBestRuns(text.str(), &why);
    }
  }
  if (runs) return *runs;
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
          .count();
  const std::string aside = path + ".broken-" + std::to_string(seconds);
  fs::rename(path, aside, error);
  complain(path + " is no best-runs file (" + why + "); " +
           (error ? "it could not be set aside (" + error.message() + ")" : "set aside as " + aside) +
           "; starting a new one");
  return {};
}

bool SaveBestRunsFile(const std::string& path, const std::vector<BestRun>& runs,
                      const BestRunsComplaint& complain, const std::function<void()>& midWrite) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path folder = fs::path(path).parent_path();
  if (!folder.empty()) fs::create_directories(folder, error);
  if (error) {
    complain("cannot write " + path + ": its folder cannot be made (" + error.message() + ")");
    return false;
  }
  const std::string temporary = path + ".new";
  const std::string text = WriteBestRuns(runs);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    complain("cannot write " + temporary + ": " + Error());
    return false;
  }
  bool ok = true;
  std::size_t written = 0;
  bool halfway = false;
  while (ok && written < text.size()) {
    const std::size_t piece = halfway || !midWrite ? text.size() - written : text.size() / 2;
    const ssize_t n = ::write(fd, text.data() + written, piece);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) written += static_cast<std::size_t>(n);
    if (!halfway && midWrite && written >= text.size() / 2) {
      halfway = true;
      midWrite();
    }
  }
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) return true;
  complain("cannot write " + path + ": " + Error());
  ::unlink(temporary.c_str());
  return false;
}

}  // namespace lv
