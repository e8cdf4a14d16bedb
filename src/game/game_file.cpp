#include "game/game_file.h"

#include <optional>

#include "game/game.h"

namespace lv {

std::optional<std::vector<std::uint8_t>> ReadDataFile(Game& g, const std::string& fileName) {
  if (g.services.files == nullptr) {
    return std::nullopt;
  }
  return g.services.files->ReadAll(DataFilePath(g, fileName));
}

std::string DataFilePath(const Game& g, const std::string& fileName) {
  return ProgramPath(g.services.programFolder, "\\" + fileName);
}

namespace {

// What is wrong with a data file the header check refused, for the line on standard error.
std::string RefusalReason(Game& g, const std::string& path,
                          const std::optional<std::vector<std::uint8_t>>& bytes) {
  if (!bytes) {
    return g.services.files != nullptr ? g.services.files->WhyUnreadable(path) : "cannot be read";
  }
  const std::string magic = kGameFileMagic;
  if (bytes->size() < magic.size()) {
    return "wrong header: " + std::to_string(bytes->size()) + " bytes, too short to begin with \"" + magic +
           "\"";
  }
  return "wrong header: it does not begin with \"" + magic + "\"";
}

}  // namespace

bool ReadGameFileHeader(Game& g, const std::string& fileName) {
  // A file that exists but cannot be read is treated as a missing one: the game never starts
  // without a header it has checked.
  const auto file = ReadDataFile(g, fileName);
  const std::vector<std::uint8_t> bytes = file.value_or(std::vector<std::uint8_t>{});
  g.script.header = ByteReader(bytes).Header();
  if (g.script.header.magic != kGameFileMagic) {
    const std::string path = DataFilePath(g, fileName);
    if (g.services.program != nullptr) g.services.program->Failed(path + ": " + RefusalReason(g, path, file));
    g.EndAfterMessage("Corrupt game file!");
    return false;
  }
  return true;
}

void LoadLevelScript(Game& g) {
  g.script.initList.clear();
  g.script.killList.clear();
  const auto bytes = ReadDataFile(g, "arcade.dat");
  if (!bytes) {
    return;
  }
  const ByteReader reader(*bytes);
  const std::int64_t entryPosition = LevelEntryPosition(g.script.header, g.w.levelNumber);
  if (entryPosition < 1) {
    return;  // the entry cannot be read: the level has no records
  }
  const LevelEntry entry = reader.Level(entryPosition);
  const std::int64_t first = FirstRecordPosition(entry, entryPosition);
  // Records that are not wholly inside the file are not filed: loading stops at the end of the file.
  const std::int64_t count = ReadableRecordCount(entry.recordCount, first, reader.Size());
  for (std::int64_t i = 0; i < count; ++i) {
    FileScriptRecord(g, reader.Record(first + i * kScriptRecordSize));
  }
}

void FileScriptRecord(Game& g, const ScriptRecord& record) {
  if (record.listKind == kInitInstruction) {
    g.script.initList.push_back(record);
  } else if (record.listKind == kKillInstruction) {
    g.script.killList.push_back(record);
  }
}

}  // namespace lv
