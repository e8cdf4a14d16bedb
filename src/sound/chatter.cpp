#include "sound/chatter.h"

#include "game/game.h"

namespace lv {

void InitChatter(Game&) {}
void LoadExclusionList(Game&) {}
void StartChatter(Game&) {}
void NextChatterLine(Game&) {}
Flag IsChatterAllowed(const Game&, std::int32_t, std::int32_t) { return kTrue; }

}  // namespace lv
