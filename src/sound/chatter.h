#pragma once
// Radio chatter: five-line conversations drawn at random, filtered by the exclusion list.

#include <array>
#include <cstdint>
#include <vector>

#include "game/basics.h"

namespace lv {

struct Game;

struct ChatterState {
  Flag active = kFalse;
  std::int16_t step = 0;
  std::array<std::int16_t, 5> choiceCounts{};
  std::int16_t prevChoice = 0;
  std::int32_t pathCode = 0;
  std::vector<std::int32_t> exclusionList;
};

void InitChatter(Game& g);
void LoadExclusionList(Game& g);
void StartChatter(Game& g);
void NextChatterLine(Game& g);
Flag IsChatterAllowed(const Game& g, std::int32_t pathCode, std::int32_t pairCode);

}  // namespace lv
