#include "game/script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_file.h"
#include "game/interlude.h"
#include "levels/kill_triggers.h"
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
  w.tripleShot = false;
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
      g.PostBox("Unknown instruction #" + std::to_string(record.opcode));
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
      w.enemyFire = (value != 0);
      break;
    case kVarEnemyKinds:
      StoreInt16(w.enemyKinds, value);
      break;
    case kVarTripleShot:
      w.tripleShot = (value != 0);
      break;
    case kVarLives:
      if (StoreInt16(w.players[0].lives, value)) StoreInt16(w.players[1].lives, value);
      break;
    default:
      break;  // every other variable sets nothing
  }
}

bool RunKillTriggers(Game& g) {
  if (g.w.runKills < INT32_MAX) ++g.w.runKills;
  const std::vector<ScriptRecord>& kills = g.script.killList;
  const std::size_t count = kills.size();  // a pass never reaches records a level start added
  bool levelEnded = false;
  StepKillTriggers(
      g.w.killCount,
      [&](std::int32_t trigger, std::size_t from) -> std::optional<std::size_t> {
        for (std::size_t i = from; i < count && i < kills.size(); ++i) {
          if (kills[i].trigger == trigger) return i;
        }
        return std::nullopt;
      },
      [&](std::size_t i) {
        const ScriptRecord record = kills[i];  // a copy: running it may load another level's script
        if (RunInstruction(g, record)) levelEnded = true;
        return !g.ended;
      });
  return levelEnded;
}

void ClearSprites(Game& g) {
  World& w = g.w;
  for (std::size_t j = 0; j < w.enemies.size(); ++j) {
    EnemySlot& e = w.enemies[j];
    w.sprites[SpriteKind::EnemyExplosion].Destroy(static_cast<int>(j));
    w.DestroySprite(e.sprite);
    e.shown = false;
    e.finished = false;
    e.exploding = false;
  }
  for (LaserSlot& laser : w.lasers) {
    w.DestroySprite(laser.sprite);
    laser.active = false;
  }
}

}  // namespace lv
