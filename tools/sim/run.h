#pragma once
// Plays a scenario on the game itself and writes its lines.

#include <cstdio>
#include <string>

#include "scenario.h"

namespace lv::sim {

// Plays `s` with the program folder `programFolder`, writing one line per tick to `out`. Throws
// RunError when the scenario's draws run out.
void RunScenario(const Scenario& s, const std::string& programFolder, std::FILE* out);

}  // namespace lv::sim
