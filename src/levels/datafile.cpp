#include "levels/datafile.h"

#include "game/game.h"

namespace lv {

bool ReadGameFileHeader(Game& g, const std::string&) {
  g.script.header.magic = kGameFileMagic;
  return true;
}
void LoadLevelScript(Game&) {}
void FileScriptRecord(Game&, const ScriptRecord&) {}

}  // namespace lv
