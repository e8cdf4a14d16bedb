#include "game/script.h"

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/game_file.h"
#include "game/interlude.h"
#include "levels/vocabulary.h"

namespace lv {

namespace {

// A value for a 16-bit game value; a value that does not fit is not stored at all.
bool StoreInt16(std::int16_t& target, std::int32_t value) {
  if (!FitsInt16(value)) return false;
  target = static_cast<std::int16_t>(value);
  return true;
}

}  // namespace

void StartLevel(Game& g) {
  World& w = g.w;
  ClearSprites(g);
  LoadLevelScript(g);
  const std::size_t count = g.script.initList.size();
  for (std::size_t i = 0; i < count && i < g.script.initList.size(); ++i) {
    const ScriptRecord record = g.script.initList[i];
    RunInstruction(g, record);
    if (g.ended) return;
  }
  BuildWave(w, *g.services.rng);
  LoadSounds(g);
  w.firstLiveEnemy = 1;
  w.enemyCount = 0;
  w.killCount = 0;
  w.tripleShot = kFalse;
}

bool RunInstruction(Game& g, const ScriptRecord& record) {
  switch (record.opcode) {
    case kOpSet:
      SetScriptVariable(g, record.variable, record.value);
      return false;
    case kOpNextLevel:
      // The level number is 16-bit: at 32767 the level ends but the number stays.
      if (g.w.levelNumber < 32767) ++g.w.levelNumber;
      InterludeCreate(g);
      return true;
    default:
      g.Message("Unknown instruction #" + std::to_string(record.opcode));
      return false;
  }
}

void SetScriptVariable(Game& g, int variable, std::int32_t value) {
  World& w = g.w;
  switch (variable) {
    case kVarKillCount:
      StoreInt16(w.killCount, value);
      break;
    case kVarEnemyFire:
      w.enemyFire = ToFlag(value != 0);
      break;
    case kVarEnemyKinds:
      StoreInt16(w.enemyKinds, value);
      break;
    case kVarTripleShot:
      w.tripleShot = ToFlag(value != 0);
      break;
    case kVarLives:
      if (StoreInt16(w.players[0].lives, value)) StoreInt16(w.players[1].lives, value);
      break;
    default:
      break;  // every other variable sets nothing
  }
}

bool RunKillTriggers(Game& g) {
  World& w = g.w;
  if (w.runKills < INT32_MAX) ++w.runKills;
  // A kill count that cannot grow (a script set it to 32767) reaches no new trigger.
  if (w.killCount == 32767) return false;
  ++w.killCount;
  bool levelEnded = false;
  const std::size_t count = g.script.killList.size();
  for (std::size_t i = 0; i < count && i < g.script.killList.size(); ++i) {
    const ScriptRecord record = g.script.killList[i];
    if (record.trigger != w.killCount) continue;
    if (RunInstruction(g, record)) levelEnded = true;
    if (g.ended) break;
  }
  return levelEnded;
}

void ClearSprites(Game& g) {
  World& w = g.w;
  for (std::size_t j = 0; j < w.enemies.size(); ++j) {
    EnemySlot& e = w.enemies[j];
    w.img_enExpl.Destroy(static_cast<int>(j));
    w.DestroySprite(e.sprite);
    e.shown = kFalse;
    e.finished = kFalse;
    e.exploding = kFalse;
  }
  for (LaserSlot& laser : w.lasers) {
    w.DestroySprite(laser.sprite);
    laser.active = kFalse;
  }
}

}  // namespace lv
