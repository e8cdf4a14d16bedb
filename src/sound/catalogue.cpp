#include "sound/catalogue.h"

#include "levels/vocabulary.h"

namespace lv {

namespace {

struct NamedSound {
  int id;
  const char* relativePath;
};

constexpr NamedSound kNamedSounds[] = {
    {kArgh1Id, "\\sound\\argh1.wav"},
    {kArgh1Id + 1, "\\sound\\argh2.wav"},
    {kArgh1Id + 2, "\\sound\\argh3.wav"},
    {kEverSeenLevel2Id, "\\sound\\everseenlevel2.wav"},
    {kGotThemId, "\\sound\\gotthem.wav"},
    {kShootThemId, "\\sound\\shootthem.wav"},
    {kDieId, "\\sound\\die.wav"},
    {kSaveUsId, "\\sound\\saveus.wav"},
    {kDeadMeatId, "\\sound\\youarealldeadmeat.wav"},
    {kLensFlareId, "\\sound\\doyoulikethelensflare.wav"},
    {kWifeAndChildrenId, "\\sound\\ihaveawifeandchildren.wav"},
};

}  // namespace

std::string SoundRelativePath(int id) {
  if (id >= 1 && id <= 49) {
    const int step = id / 10;
    const int line = id % 10;
    if (line >= 1 && line <= kChatterChoiceCounts[static_cast<std::size_t>(step)]) {
      return "\\sound\\conversation\\" + std::to_string(step + 1) + "\\" + std::to_string(line) + ".wav";
    }
    return {};
  }
  for (const NamedSound& sound : kNamedSounds) {
    if (sound.id == id) return sound.relativePath;
  }
  return {};
}

}  // namespace lv
