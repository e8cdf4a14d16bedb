#include "sound/catalogue.h"

#include "base/data_folder.h"
#include "levels/vocabulary.h"

namespace lv {

namespace {

struct NamedSound {
  int id;
  const char* file;  // in the sound folder
};

constexpr NamedSound kNamedSounds[] = {
    {kArgh1Id, "argh1.wav"},
    {kArgh1Id + 1, "argh2.wav"},
    {kArgh1Id + 2, "argh3.wav"},
    {kEverSeenLevel2Id, "everseenlevel2.wav"},
    {kGotThemId, "gotthem.wav"},
    {kShootThemId, "shootthem.wav"},
    {kDieId, "die.wav"},
    {kSaveUsId, "saveus.wav"},
    {kDeadMeatId, "youarealldeadmeat.wav"},
    {kLensFlareId, "doyoulikethelensflare.wav"},
    {kWifeAndChildrenId, "ihaveawifeandchildren.wav"},
};

}  // namespace

std::filesystem::path SoundRelativePath(int id) {
  if (id >= 1 && id <= 49) {
    const int step = id / 10;
    const int line = id % 10;
    if (line >= 1 && line <= kChatterChoiceCounts[static_cast<std::size_t>(step)]) {
      return data_folder::kConversations / std::to_string(step + 1) / (std::to_string(line) + ".wav");
    }
    return {};
  }
  for (const NamedSound& sound : kNamedSounds) {
    if (sound.id == id) return data_folder::kSound / sound.file;
  }
  return {};
}

}  // namespace lv
