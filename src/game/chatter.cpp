#include "game/chatter.h"

#include <algorithm>

#include "game/game.h"
#include "game/game_file.h"
#include "levels/datafile.h"
#include "game/sound_gate.h"

namespace lv {

void InitChatter(Game& g) {
  g.chatter.choiceCounts = kChatterChoiceCounts;
  LoadExclusionList(g);
}

void LoadExclusionList(Game& g) {
  std::vector<std::int32_t>& list = g.chatter.exclusionList;
  list.clear();
  const GameFileHeader& header = g.script.header;
  if (header.exclusionCount < 1 || header.exclusionListPos < 1) return;
  const auto bytes = ReadDataFile(g, "arcade.dat");
  if (!bytes) return;

  const ByteReader reader(*bytes);
  const std::int64_t count = std::min(header.exclusionCount, kMaxExclusionEntries);
  // Positions in 64 bits: one near the top of the 32-bit range must not wrap. An entry that does
  // not lie wholly inside the file ends the list rather than reading as 0, which would forbid
  // every opening.
  std::int64_t position = header.exclusionListPos;
  for (std::int64_t i = 0; i < count && position + 3 <= reader.Size(); ++i, position += 4) {
    list.push_back(reader.Int32(position));
  }
}

void StartChatter(Game& g) {
  ChatterState& c = g.chatter;
  if (c.active) return;
  c.step = 0;
  c.active = true;
  c.pathCode = 0;
}

void NextChatterLine(Game& g) {
  ChatterState& c = g.chatter;
  if (c.step < 0 || c.step >= kChatterSteps) {
    c.active = false;
    return;
  }
  std::int32_t choice = 0;
  std::int32_t candidate = 0;
  for (int draw = 0;; ++draw) {
    if (draw == kMaxChatterDraws) {
      c.active = false;
      return;
    }
    choice = RandomBelow(g, c.choiceCounts[c.step]) + 1;
    candidate = ChatterPathCode(c.pathCode, c.step, choice);
    const std::int32_t pair = ChatterPairCode(c.step, c.prevChoice, choice);
    if (IsChatterAllowed(g, candidate, pair)) break;
  }

  if (PlaySoundId(g, ChatterSoundId(c.step, choice), true)) {
    ++c.step;
    c.pathCode = candidate;
    c.prevChoice = static_cast<std::int16_t>(choice);
  }
  if (c.step == kChatterSteps) c.active = false;
}

bool IsChatterAllowed(const Game& g, std::int32_t pathCode, std::int32_t pairCode) {
  for (const std::int32_t entry : g.chatter.exclusionList) {
    if (entry == pathCode || entry == pairCode) return false;
  }
  return true;
}

}  // namespace lv
