#pragma once
// The best runs of local games: level reached, kills, date and mode, the ten best of each mode,
// kept in a plain text file (one run a line) at $XDG_DATA_HOME/lonevector/best-runs. Network games
// do not count: either side could lie. Plain C++ and POSIX files: no Qt.
//
// The file:
//
//   # Lone Vector best runs: mode level kills date
//   single 7 312 2026-12-13
//   two 4 120 2026-11-02
//
// It is written to a temporary file beside it and renamed over it, so a crash never leaves half
// a file; a file that is not this (or is no regular file) is set aside with a line on stderr and a
// new one started.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

inline constexpr std::size_t kBestRunsKept = 10;  // per mode
// Ten runs of two modes are under a kilobyte; a longer file is not one of ours.
inline constexpr std::size_t kLongestBestRunsFile = 64 * 1024;
inline constexpr char kBestRunsFileName[] = "best-runs";

enum class RunMode { Single, Two };
const char* RunModeName(RunMode mode);  // "single", "two": as the file writes them

struct BestRun {
  RunMode mode = RunMode::Single;
  int level = 1;
  std::int32_t kills = 0;
  std::string date;  // YYYY-MM-DD
  bool operator==(const BestRun&) const = default;
};

// Higher level first, then more kills; an equal run keeps the place it had first.
bool BetterRun(const BestRun& a, const BestRun& b);

// The runs of one mode, best first.
std::vector<BestRun> RunsOf(const std::vector<BestRun>& runs, RunMode mode);

// Adds `run`; each mode keeps its ten best. Returns the run's place in its mode (0 = best) when it
// is among them.
std::optional<std::size_t> AddRun(std::vector<BestRun>& runs, const BestRun& run);

std::string WriteBestRuns(const std::vector<BestRun>& runs);
// The runs of a file's text; nothing (and `why`) when it is not a best-runs file.
std::optional<std::vector<BestRun>> ReadBestRuns(std::string_view text, std::string* why = nullptr);

// The file on disk. Complaints are single lines without the program's name.
using BestRunsComplaint = std::function<void(const std::string& line)>;
// Missing: no runs, in silence. Broken or hostile: set aside as "best-runs.broken-<seconds>", one
// line, no runs.
std::vector<BestRun> LoadBestRunsFile(const std::string& path, const BestRunsComplaint& complain);
// Writes through a temporary file and a rename; false (and one line) when it cannot. `midWrite`,
// when set, runs once half the bytes are written (tests end the process there).
bool SaveBestRunsFile(const std::string& path, const std::vector<BestRun>& runs,
                      const BestRunsComplaint& complain, const std::function<void()>& midWrite = {});

}  // namespace lv
