// The best runs: ranking and ties, the ten kept per mode, the file written whole or not at all, and
// a broken or hostile file set aside.

#include "title/best_runs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// The date and mode default, so most callers vary only the ranking keys, level and kills.
BestRun ARun(int level, int kills, const char* date = "2026-12-13", RunMode mode = RunMode::Single) {
  return BestRun{mode, level, kills, date};
}

// A folder of its own under the system's temporary folder, gone with the test.
struct Folder {
  // Named by process id and a counter, so parallel test processes and several folders in one
  // process never share a path; anything left under that name is removed first.
  Folder() {
    path = fs::temp_directory_path() /
           ("lv-best-runs-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  std::string File() const { return (path / kBestRunsFileName).string(); }
  fs::path path;
  static inline int count = 0;
};

// Reads the bytes exactly, so comparing texts after a killed save catches any changed byte.
std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The temporary stream closes at the end of the statement, so the text is written before the next
// line reads it.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// AddRun returns the new run's place in its own mode's ranking. Trace: (3, 50) goes in at 0; (5,
// 10) outranks it on level, 0; (3, 60) comes after level 5, 1; the second (3, 50) ties the first
// and lands right after it, 3.
TEST(bestRuns, RankByLevelThenKillsAndAnEqualRunComesAfterTheOneBefore) {
  std::vector<BestRun> runs;
  EXPECT_EQ(AddRun(runs, ARun(3, 50, "2026-01-01")), 0u);
  EXPECT_EQ(AddRun(runs, ARun(5, 10)), 0u);                // a higher level beats more kills
  EXPECT_EQ(AddRun(runs, ARun(3, 60)), 1u);                // same level, more kills
  EXPECT_EQ(AddRun(runs, ARun(3, 50, "2026-02-02")), 3u);  // a tie goes below the earlier run
  const auto single = RunsOf(runs, RunMode::Single);
  ASSERT_EQ(single.size(), 4u);
  EXPECT_EQ(single[2].date, "2026-01-01");
  EXPECT_EQ(single[3].date, "2026-02-02");
  // The modes rank apart.
  EXPECT_EQ(AddRun(runs, ARun(1, 0, "2026-12-13", RunMode::Two)), 0u);
  EXPECT_EQ(RunsOf(runs, RunMode::Two).size(), 1u);
}

// Ten single runs with kills 10 to 19. A new (2, 15) ranks after 19, 18, 17, 16 and the old 15, at
// 5, and pushes out the run with 10 kills, leaving 11 last; with the one two-player run, 11 runs
// in all.
TEST(bestRuns, TenAreKeptPerModeAndARunBelowThemIsNotPlaced) {
  std::vector<BestRun> runs;
  for (int i = 0; i < 10; ++i) AddRun(runs, ARun(2, 10 + i));
  AddRun(runs, ARun(9, 9, "2026-12-13", RunMode::Two));
  EXPECT_EQ(AddRun(runs, ARun(2, 10)), std::nullopt);  // as good as the tenth: the tenth stays
  EXPECT_EQ(AddRun(runs, ARun(2, 15)), 5u);
  const auto single = RunsOf(runs, RunMode::Single);
  ASSERT_EQ(single.size(), kBestRunsKept);
  EXPECT_EQ(single.back().kills, 11);
  EXPECT_EQ(RunsOf(runs, RunMode::Two).size(), 1u);
  EXPECT_EQ(runs.size(), 11u);
}

TEST(bestRuns, WhatIsWrittenReadsBackTheSame) {
  std::vector<BestRun> runs;
  AddRun(runs, ARun(7, 312));
  AddRun(runs, ARun(4, 120, "2026-11-02", RunMode::Two));
  AddRun(runs, ARun(1, 0, "1999-12-31"));
  // The text starts with a '#' line and holds one line per run: mode, level, kills and date.
  const std::string text = WriteBestRuns(runs);
  EXPECT_EQ(text.substr(0, 1), "#");
  EXPECT_NE(text.find("\nsingle 7 312 2026-12-13\n"), std::string::npos);
  EXPECT_EQ(ReadBestRuns(text), runs);
  // Empty text is an empty list, not a failure.
  EXPECT_EQ(ReadBestRuns(""), std::vector<BestRun>{});
}

TEST(bestRuns, HostileTextIsRefusedWithItsLine) {
  const char* hostile[] = {
      "single 7 312\n",                     // a word short
      "single 7 312 2026-12-13 extra\n",    // a word too many
      "solo 7 312 2026-12-13\n",            // no such mode
      "single 0 312 2026-12-13\n",          // level 0
      "single 40000 1 2026-12-13\n",        // beyond the 16-bit level
      "single 3 -1 2026-12-13\n",           // negative kills
      "single 3 99999999999 2026-12-13\n",  // kills beyond 32 bits
      "single 3 1 13-12-2026\n",            // not a date
      "single 3 1 2026-13-01\n",            // no 13th month
      "single  3 1 2026-12-13\n",           // two blanks
      "\x7f"
      "ELF\x02\x01\x01\n",
  };
  for (const char* text : hostile) {
    SCOPED_TRACE(text);
    std::string why;
    EXPECT_EQ(ReadBestRuns(text, &why), std::nullopt);
    EXPECT_NE(why.find("line 1"), std::string::npos) << why;
  }
  // Length alone is refused too: one byte over the limit, and a single 300-character line.
  EXPECT_EQ(ReadBestRuns(std::string(kLongestBestRunsFile + 1, '#')), std::nullopt);
  EXPECT_EQ(ReadBestRuns(std::string(300, 'x') + "\n"), std::nullopt);
}

TEST(bestRuns, AFileIsSavedWholeAndAMissingOneIsEmptyInSilence) {
  Folder folder;
  // The folder "deeper" does not exist yet, so the save must make it; before that, the missing
  // file loads as empty with no complaint.
  const std::string path = (folder.path / "deeper" / kBestRunsFileName).string();
  std::vector<std::string> complaints;
  auto complain = [&complaints](const std::string& line) { complaints.push_back(line); };
  EXPECT_TRUE(LoadBestRunsFile(path, complain).empty());
  std::vector<BestRun> runs;
  AddRun(runs, ARun(3, 30));
  ASSERT_TRUE(SaveBestRunsFile(path, runs, complain));
  EXPECT_EQ(LoadBestRunsFile(path, complain), runs);
  EXPECT_TRUE(complaints.empty());
  // No file with the ".new" suffix is left beside the saved one.
  EXPECT_FALSE(fs::exists(path + ".new"));
}

// The process is killed halfway through writing: the file before stays whole.
TEST(bestRuns, AKillMidWriteLeavesTheOldFileWhole) {
  // The threadsafe style starts a fresh copy of the test program for the death test, so the kill
  // ends only that child.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Folder folder;
  const std::string path = folder.File();
  std::vector<BestRun> before;
  AddRun(before, ARun(2, 20));
  ASSERT_TRUE(SaveBestRunsFile(path, before, {}));
  const std::string old = Text(path);
  std::vector<BestRun> after = before;
  for (int i = 0; i < 9; ++i) AddRun(after, ARun(5, i));
  // The fourth argument is called partway through the write and raises SIGKILL, which no handler
  // can catch, so nothing after it in the save runs.
  EXPECT_EXIT(SaveBestRunsFile(path, after, {}, [] { ::raise(SIGKILL); }), ::testing::KilledBySignal(SIGKILL),
              "");
  // The old file must be byte for byte what it was, and still load as before.
  EXPECT_EQ(Text(path), old);
  EXPECT_EQ(LoadBestRunsFile(path, {}), before);
  // The next save goes through over what the killed one left.
  ASSERT_TRUE(SaveBestRunsFile(path, after, {}));
  EXPECT_EQ(LoadBestRunsFile(path, {}), after);
}

TEST(bestRuns, ABrokenOrHostileFileIsSetAsideAndANewOneStarted) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
  };
  // Four things the path can hold that are not a runs file: a line that is not a run, text over
  // the length limit, a folder and a named pipe.
  const Case cases[] = {
      {"garbage", [](const std::string& p) { Put(p, "single 3 1 yesterday\n"); }},
      {"too long", [](const std::string& p) { Put(p, std::string(kLongestBestRunsFile + 5, '#')); }},
      {"a folder", [](const std::string& p) { fs::create_directories(fs::path(p) / "inside"); }},
      {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Folder folder;
    const std::string path = folder.File();
    c.make(path);
    std::vector<std::string> complaints;
    auto complain = [&complaints](const std::string& line) { complaints.push_back(line); };
    EXPECT_TRUE(LoadBestRunsFile(path, complain).empty());
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("set aside"), std::string::npos) << complaints[0];
    // symlink_status, so even a link left at the path would count as something still there.
    EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder.path))
      aside += entry.path().filename().string().rfind("best-runs.broken-", 0) == 0;
    EXPECT_EQ(aside, 1);
    std::vector<BestRun> runs;
    AddRun(runs, ARun(1, 1));
    EXPECT_TRUE(SaveBestRunsFile(path, runs, complain));
    EXPECT_EQ(LoadBestRunsFile(path, complain), runs);
  }
}

TEST(bestRuns, AFolderThatCannotBeMadeSaysSoAndKeepsNothing) {
  Folder folder;
  // A plain file takes the name the folder needs, so the folder cannot be made; the save must
  // return false and complain once.
  Put((folder.path / "lonevector").string(), "a file where the folder should be");
  std::vector<std::string> complaints;
  EXPECT_FALSE(SaveBestRunsFile((folder.path / "lonevector" / kBestRunsFileName).string(), {},
                                [&complaints](const std::string& line) { complaints.push_back(line); }));
  EXPECT_EQ(complaints.size(), 1u);
}

}  // namespace
}  // namespace lv::test
