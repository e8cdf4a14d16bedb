#pragma once
// The game's one-at-a-time playback gate over the sound catalogue: which file each id plays in this
// level, how long it keeps the gate busy, and whether an offered sound may play now.

#include <array>
#include <cstdint>
#include <string>

#include "base/basics.h"
#include "sound/catalogue.h"

namespace lv {

struct Game;

struct SoundEntry {
  std::string path;       // full path; empty plays nothing
  double durationMs = 0;  // estimate from the file size, a whole number
};

struct SoundState {
  std::array<SoundEntry, kSoundIds + 1> soundCatalogue{};  // index = sound id; 0 unused
  std::int16_t soundBusyMs = 0;
};

void LoadSounds(Game& g);
// A missing or unreadable file measures 0 ms; one longer than the busy counter holds is clamped
// to kLongestSoundMs. An empty path keeps the duration it had.
void MeasureSound(Game& g, SoundEntry& entry);
// Refuses an unforced offer during a radio conversation and any offer while the gate is busy.
// An id outside 1..62 is refused too.
bool PlaySoundId(Game& g, int id, bool force);
// The tick's countdown of the gate's busy time.
void SoundBusyCountdown(Game& g);

}  // namespace lv
