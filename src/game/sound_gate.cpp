#include "game/sound_gate.h"

#include <algorithm>
#include <cmath>

#include "base/tuning.h"
#include "game/game.h"

namespace lv {

namespace {

void FillEntry(Game& g, int id) {
  const std::string relative = SoundRelativePath(id);
  if (!relative.empty()) {
    g.sound.soundCatalogue[id].path = ProgramPath(g.services.programFolder, relative);
  }
}

}  // namespace

void LoadSounds(Game& g) {
  for (int id = 1; id <= kSoundIds; ++id) {
    if (id != kEverSeenLevel2Id) FillEntry(g, id);
  }
  // From level 3 on the entry is left as level 2 left it: empty, with level 1's measure.
  if (g.w.levelNumber == 1) {
    FillEntry(g, kEverSeenLevel2Id);
  } else if (g.w.levelNumber == 2) {
    g.sound.soundCatalogue[kEverSeenLevel2Id].path.clear();
  }
  for (int id = 1; id <= kSoundIds; ++id) {
    MeasureSound(g, g.sound.soundCatalogue[id]);
  }
}

void MeasureSound(Game& g, SoundEntry& entry) {
  if (entry.path.empty()) return;
  const std::optional<std::int64_t> size =
      g.services.files ? g.services.files->Size(entry.path) : std::nullopt;
  if (!size) {
    entry.durationMs = 0;  // the offer is still accepted; the channel just fails to start it
    return;
  }
  // Divide, then multiply, then floor, in doubles: 88,641 bytes give 2009, not 2010.
  const double measured = std::floor((static_cast<double>(*size) / kSoundBytesPerSecond) * 1000);
  entry.durationMs = std::min(measured, kLongestSoundMs);
}

bool PlaySoundId(Game& g, int id, bool force) {
  bool accepted = false;
  if (id >= 1 && id <= kSoundIds && !(!force && g.chatter.active) &&
      g.sound.soundBusyMs <= 0) {
    const SoundEntry& entry = g.sound.soundCatalogue[id];
    if (!entry.path.empty() && g.services.audio) {
      g.services.audio->PlayAsync(entry.path);
    }
    const double busy = std::clamp(entry.durationMs, -32768.0, kLongestSoundMs);
    g.sound.soundBusyMs = static_cast<std::int16_t>(RoundHalfEven(busy));
    accepted = true;
  }
  if (g.services.observer) {
    g.services.observer->SoundOffered(id, force, accepted);
  }
  return accepted;
}

void SoundBusyCountdown(Game& g) {
  if (g.sound.soundBusyMs > 0) {
    g.sound.soundBusyMs = static_cast<std::int16_t>(g.sound.soundBusyMs - tuning::kTickMs);
  }
}

}  // namespace lv
