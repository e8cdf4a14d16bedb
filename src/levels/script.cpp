#include "levels/script.h"

#include <string>

#include "game/game.h"
#include "levels/interlude.h"

namespace lv {

namespace {

constexpr std::uint8_t kOpSet = 0;
constexpr std::uint8_t kOpNextLevel = 3;

// A value for a 16-bit game value; a value that does not fit is not stored at all.
bool StoreInt16(std::int16_t& target, std::int32_t value) {
  if (!FitsInt16(value)) return false;
  target = static_cast<std::int16_t>(value);
  return true;
}

}  // namespace

void StartLevel(Game& g) {
  ClockHold hold(g);  // an init instruction's message box must not let a tick in
  World& w = g.w;
  ClearSprites(g);
  LoadLevelScript(g);
  const std::size_t count = g.script.initList.size();
  for (std::size_t i = 0; i < count && i < g.script.initList.size(); ++i) {
    const ScriptRecord record = g.script.initList[i];
    RunInstruction(g, record);
    if (g.ended) return;  // ended from behind a message box: nothing more runs
  }
  BuildWave(w, *g.services.rng);
  LoadSounds(g);
  w.firstLiveEnemy = 1;
  w.enemyCount = 0;
  w.killCount = 0;
  w.tripleShot = kFalse;
}

void RunInstruction(Game& g, const ScriptRecord& record) {
  switch (record.opcode) {
    case kOpSet:
      SetScriptVariable(g, record.variable, record.value);
      break;
    case kOpNextLevel:
      // The level number is 16-bit: at 32767 the level ends but the number stays.
      if (g.w.levelNumber < 32767) ++g.w.levelNumber;
      InterludeCreate(g);
      break;
    default:
      g.Message("Unknown instruction #" + std::to_string(record.opcode));
      break;
  }
}

void SetScriptVariable(Game& g, int variable, std::int32_t value) {
  World& w = g.w;
  switch (variable) {
    case 12:
      StoreInt16(w.killCount, value);
      break;
    case 13:
      w.enemyFire = ToFlag(value != 0);
      break;
    case 14:
      StoreInt16(w.enemyKinds, value);
      break;
    case 15:
      w.tripleShot = ToFlag(value != 0);
      break;
    case 16:
      if (StoreInt16(w.players[0].lives, value)) StoreInt16(w.players[1].lives, value);
      break;
    default:
      break;  // 0..11 and 17..255 set nothing (10 is only read as a 16-bit value)
  }
}

bool RunKillTriggers(Game& g) {
  World& w = g.w;
  // A kill count that cannot grow (a script set it to 32767) reaches no new trigger.
  if (w.killCount == 32767) return false;
  ++w.killCount;
  bool levelEnded = false;
  const std::size_t count = g.script.killList.size();
  for (std::size_t i = 0; i < count && i < g.script.killList.size(); ++i) {
    const ScriptRecord record = g.script.killList[i];
    if (record.trigger != w.killCount) continue;
    RunInstruction(g, record);
    if (record.opcode == kOpNextLevel) levelEnded = true;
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
