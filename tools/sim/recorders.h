#pragma once
// The services a recorded game runs with: random numbers from the scenario, message boxes that
// are answered with OK at once, and recorders of everything the game does to the outside.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/random.h"
#include "game/services.h"
#include "headless/headless.h"

namespace lv::sim {

// The run cannot go on (the scenario's draws ran out); the message names the tick or the event.
class RunError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What happened since the last line of output: the headless services record message boxes,
// files played, network messages sent and the end of the program; the observer adds the sound
// offers and the interludes.
struct Happenings : HeadlessServices {
  struct SoundOffer {
    int id;
    bool forced;
    bool accepted;
  };
  std::vector<SoundOffer> sounds;
  std::vector<int> interludes;  // level numbers

  // A box is recorded by its first line, the text the game's rules give it: the second line that
  // "Corrupt game file!" has names a path on this computer, which would tie a recording to one folder.
  void PostBox(const std::string& text, std::function<void()> closed) override {
    HeadlessServices::PostBox(text.substr(0, text.find('\n')), std::move(closed));
  }

  void Clear() {
    HeadlessServices::Clear();
    sounds.clear();
    interludes.clear();
  }
};

// The game's own generator from a fixed seed. The game start's Randomize (from the clock) is
// ignored, so the seed alone decides the game.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(std::uint64_t seed) : generator_(seed) {}
  void Randomize(std::uint64_t) override {}
  double Next() override { return generator_.Next(); }

 private:
  SplitMix64 generator_;
};

// Where a run stands: in tick `tick` (0: the game start), or, when `event` is not negative, applying
// events[event] after tick `tick`.
struct RunPlace {
  std::int64_t tick = 0;
  std::int64_t event = -1;
  std::string Text() const;
};

// Draws from the scenario's list, in order; running out stops the run where it stands.
class ListedRandom : public Random {
 public:
  ListedRandom(std::vector<double> draws, const RunPlace& place) : draws_(std::move(draws)), place_(place) {}
  void Randomize(std::uint64_t) override {}
  double Next() override;

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
  const RunPlace& place_;
};

class RecordingObserver : public GameObserver {
 public:
  explicit RecordingObserver(Happenings& h) : h_(h) {}
  void SoundOffered(int id, bool forced, bool accepted) override {
    h_.sounds.push_back({id, forced, accepted});
  }
  void InterludeBegun(int levelNumber) override { h_.interludes.push_back(levelNumber); }

 private:
  Happenings& h_;
};

}  // namespace lv::sim
