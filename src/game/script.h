#pragma once
// Level scripts and the level start.

#include <cstdint>

#include "base/basics.h"
#include "levels/datafile.h"

namespace lv {

struct Game;

void StartLevel(Game& g);
// True when the instruction ended the level (the interlude into the next one has begun).
bool RunInstruction(Game& g, const ScriptRecord& record);
void SetScriptVariable(Game& g, int variable, std::int32_t value);
// Counts one destroyed enemy and runs the kill instructions due. True when one of them ended the level.
bool RunKillTriggers(Game& g);
void ClearSprites(Game& g);

}  // namespace lv
