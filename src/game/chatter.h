#pragma once
// Radio chatter: five-line conversations drawn at random, filtered by the exclusion list.

#include <array>
#include <cstdint>
#include <vector>

#include "base/basics.h"
#include "levels/vocabulary.h"

namespace lv {

struct Game;

// The list is searched with a 16-bit counter: a longer count in the file is cut to this.
inline constexpr std::int32_t kMaxExclusionEntries = 32767;
// Forbidden draws in a row after which a conversation is given up: only data that forbids every
// line of a step gets there (one allowed line in six is missed 200 times with a chance of 1e-16).
inline constexpr int kMaxChatterDraws = 200;

struct ChatterState {
  bool active = false;
  std::int16_t step = 0;
  std::array<std::int16_t, kChatterSteps> choiceCounts{};
  std::int16_t prevChoice = 0;
  std::int32_t pathCode = 0;
  std::vector<std::int32_t> exclusionList;
};

void InitChatter(Game& g);
// Reads the list at the header's position. A count below 1 gives an empty list; a count above
// kMaxExclusionEntries is cut to it; entries that do not lie wholly inside the file are dropped.
void LoadExclusionList(Game& g);
void StartChatter(Game& g);
// Plays the running conversation's next line if the gate lets it. Gives the conversation up,
// silently, when the exclusion list leaves no line to draw (see kMaxChatterDraws).
void NextChatterLine(Game& g);
bool IsChatterAllowed(const Game& g, std::int32_t pathCode, std::int32_t pairCode);

}  // namespace lv
