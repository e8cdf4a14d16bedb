/*
 * The faked services behind TestGame. ScriptedRandom hands out queued draws, and MemoryFiles
 * answers reads from two maps. TestGame wires both, plus the headless services, into one Game. It
 * puts a data file in place on Start and steps the main tick on request.
 */
#include "support/test_game.h"

#include <gtest/gtest.h>

#include "headless/headless.h"
#include "game/start.h"
#include "support/data_file_builder.h"

namespace lv::test {

double ScriptedRandom::Next() {
  if (draws_.empty()) {
    // An unscripted draw gives the fallback when one is set. Otherwise it fails the test and still
    // returns 0, so the game can go on.
    if (hasFallback_) return fallback_;
    ADD_FAILURE() << "the game drew a random number the test did not script";
    return 0;
  }
  const double draw = draws_.front();
  draws_.pop_front();
  return draw;
}

std::optional<std::vector<std::uint8_t>> MemoryFiles::ReadAll(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  // Returns a copy of the stored bytes, so nothing the game does with them changes what a later
  // read sees.
  return it->second;
}

std::optional<std::int64_t> MemoryFiles::Size(const std::string& path) {
  const auto it = files.find(path);
  if (it == files.end()) return std::nullopt;
  return static_cast<std::int64_t>(it->second.size());
}

std::string MemoryFiles::WhyUnreadable(const std::string& path) {
  const auto it = unreadable.find(path);
  // Only paths listed in unreadable give a reason; any other path reads as missing, even one held
  // in files.
  return it == unreadable.end() ? "missing" : it->second;
}

TestGame::TestGame() {
  g.services.rng = &rng;
  services.Attach(g);
  g.services.files = &files;
  g.services.programFolder = kProgramFolder;
  // Sizes are in twips, 15 per pixel here, so 1920 pixels are 28800 twips.
  g.w.screenWidth = 1920 * 15;
  g.w.screenHeight = 1080 * 15;
}

void TestGame::SetDataFile(std::vector<std::uint8_t> bytes) {
  files.files[ProgramPath(kProgramFolder, "\\arcade.dat")] = std::move(bytes);
}

void TestGame::Start(bool twoPlayersLocal, bool networkGame, bool isHost) {
  // A file set before Start is kept, even an empty one; the default only fills an absent path.
  if (defaultDataFile && files.files.count(ProgramPath(kProgramFolder, "\\arcade.dat")) == 0) {
    SetDataFile(DefaultDataFile());
  }
  g.w.mode = GameMode{twoPlayersLocal, networkGame, isHost};
  InitGame(g);
}

void TestGame::Ticks(int n) {
  for (int i = 0; i < n; ++i) {
    StepMainTick(g);
  }
}

}  // namespace lv::test
