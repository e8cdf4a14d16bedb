#include "sound/catalogue.h"

#include "game/game.h"

namespace lv {

void LoadSounds(Game&) {}
void MeasureSound(Game&, SoundEntry&) {}
Flag PlaySoundId(Game&, int, Flag) { return kFalse; }
void SoundBusyCountdown(Game&) {}

}  // namespace lv
