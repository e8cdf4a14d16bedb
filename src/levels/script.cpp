#include "levels/script.h"

#include "game/game.h"

namespace lv {

void StartLevel(Game& g) {
  BuildWave(g.w, *g.services.rng);
  g.w.firstLiveEnemy = 1;
}
void RunInstruction(Game&, const ScriptRecord&) {}
void SetScriptVariable(Game&, int, std::int32_t) {}
bool RunKillTriggers(Game& g) {
  ++g.w.killCount;
  return false;
}
void ClearSprites(Game&) {}

}  // namespace lv
