#pragma once
// A recorded game: the screen, the game mode, the data file, the random numbers and the player's
// input, tick by tick.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/world.h"

namespace lv::sim {

// A scenario that cannot be played; the message says which field and why.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class InputKind { Key, Char, MouseX, Click, InterludeEnd, Connected, Received };

// One input, applied after tick `after` (0: before the first tick).
struct Input {
  std::int64_t after = 0;
  InputKind kind = InputKind::Key;
  std::int32_t value = 0;  // key code, character code or mouse x in twips
  std::string bytes;       // what arrived from the peer
  std::int64_t event = 0;  // its place in the scenario's list of events
};

struct Scenario {
  std::int32_t screenWidth = 0;  // twips
  std::int32_t screenHeight = 0;
  GameMode mode;         // as the menu writes it
  std::string dataPath;  // empty: the program folder's own arcade.dat
  std::int64_t ticks = 0;
  std::optional<std::uint64_t> seed;  // splitmix64
  std::vector<double> draws;          // used when there is no seed
  std::vector<Input> inputs;          // in the order they apply
};

// Reads a scenario from JSON text. Relative data paths are taken from `baseFolder` (the folder of
// the scenario file). Throws ScenarioError.
Scenario ParseScenario(const std::string& text, const std::string& baseFolder);

// Largest screen side in twips: 32767 pixels.
inline constexpr std::int32_t kMaxScreenTwips = 32767 * tuning::kTwipsPerPixel;
inline constexpr std::int64_t kMaxTicks = 100'000'000;

}  // namespace lv::sim
