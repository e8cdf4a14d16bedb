#pragma once
// The program's lines on standard error: each begins with "lonevector: ", as command-line programs
// name themselves, so that a player reading a terminal can tell the game's lines from the desktop's.

#include <string_view>

namespace lv {

// Writes `text`, each of its lines named, and flushes.
void SayOnStderr(std::string_view text);

}  // namespace lv
