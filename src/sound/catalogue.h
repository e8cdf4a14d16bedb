#pragma once
// The sound catalogue (ids 1..62) and its one-at-a-time playback gate.

#include <array>
#include <cstdint>
#include <string>

#include "game/basics.h"

namespace lv {

struct Game;

struct SoundEntry {
  std::string path;       // full path; empty plays nothing
  double durationMs = 0;  // estimate from the file size, a whole number
};

inline constexpr int kSoundIds = 62;

struct SoundState {
  std::array<SoundEntry, kSoundIds + 1> soundCatalogue{};  // index = sound id; 0 unused
  std::int16_t soundBusyMs = 0;
};

void LoadSounds(Game& g);
void MeasureSound(Game& g, SoundEntry& entry);
Flag PlaySoundId(Game& g, int id, Flag force);
// The tick's countdown of the gate's busy time.
void SoundBusyCountdown(Game& g);

}  // namespace lv
