#pragma once
// The game's own reading of arcade.dat: from its program folder, through the Files service, into
// the running game (the header at the game start, a level's script at each level start). The
// format itself is levels/datafile.h.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "levels/datafile.h"

namespace lv {

struct Game;

// The bytes of `fileName` in the program folder, read whole; nothing when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadDataFile(Game& g, const std::filesystem::path& fileName);
// The full path of `fileName` in the program folder; for arcade.dat, the data file the services
// name in its place, if any.
std::string DataFilePath(const Game& g, const std::filesystem::path& fileName);

// Fills the header from the program folder's `fileName`. On a missing or bad file shows
// "Corrupt game file!", ends the program and returns false.
bool ReadGameFileHeader(Game& g, const std::filesystem::path& fileName);
// Replaces initList and killList with the script of level levelNumber. Never reports an error.
void LoadLevelScript(Game& g);
void FileScriptRecord(Game& g, const ScriptRecord& record);

}  // namespace lv
