#pragma once
// A whole game in memory: scripted random draws, the headless services recording message boxes,
// sounds, interludes, network messages and program ends, and files held in memory. Tests drive it tick by tick.

#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "game/game.h"
#include "headless/headless.h"

namespace lv::test {

// Draws come from a list, in order. Running out is a test failure (the draw then gives 0).
class ScriptedRandom : public Random {
 public:
  void Randomize(std::uint64_t) override {}
  double Next() override;
  void Push(std::initializer_list<double> draws) { draws_.insert(draws_.end(), draws); }
  void Push(double draw) { draws_.push_back(draw); }
  std::size_t Left() const { return draws_.size(); }
  // When set, an empty list gives this value instead of failing.
  void SetFallback(double value) {
    fallback_ = value;
    hasFallback_ = true;
  }

 private:
  std::deque<double> draws_;
  double fallback_ = 0;
  bool hasFallback_ = false;
};

class MemoryFiles : public Files {
 public:
  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override;
  std::optional<std::int64_t> Size(const std::string& path) override;
  std::string WhyUnreadable(const std::string& path) override;
  std::map<std::string, std::vector<std::uint8_t>> files;
  std::map<std::string, std::string> unreadable;  // why a path reads as nothing; any other is "missing"
};

inline constexpr char kProgramFolder[] = "/game";

// A game with every service faked. The screen is 1920 x 1080 pixels unless changed before start.
struct TestGame {
  TestGame();
  TestGame(const TestGame&) = delete;
  TestGame& operator=(const TestGame&) = delete;

  // Puts a data file at the program folder's arcade.dat.
  void SetDataFile(std::vector<std::uint8_t> bytes);
  // Runs InitGame for the given mode (flags as the menu writes them). When the test has set no
  // data file, DefaultDataFile() is put in place first, unless defaultDataFile is false.
  void Start(bool twoPlayersLocal = false, bool networkGame = false, bool isHost = false);
  // Runs n main ticks, as the clock would (only while it is on).
  void Ticks(int n);

  ScriptedRandom rng;
  HeadlessServices services;  // boxes, program, sound, interlude and network link, recorded
  MemoryFiles files;
  bool defaultDataFile = true;
  Game g;
};

}  // namespace lv::test
