#include "game/game_file.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "base/data_folder.h"
#include "game/game.h"

namespace lv {

std::optional<std::vector<std::uint8_t>> ReadDataFile(Game& g, const std::filesystem::path& fileName) {
  if (g.services.files == nullptr) {
    return std::nullopt;
  }
  return g.services.files->ReadAll(DataFilePath(g, fileName));
}

std::string DataFilePath(const Game& g, const std::filesystem::path& fileName) {
  if (fileName == data_folder::kGameData && !g.services.gameDataFile.empty()) return g.services.gameDataFile;
  return InDataFolder(g.services.programFolder, fileName);
}

namespace {

// Why the header check refused a data file: the box's second line for the player, and the line on
// standard error.
struct Refusal {
  std::string boxLine;
  std::string reason;
};

// What follows "cannot be read" in a reason for an unreadable file ("no permission?").
std::string UnreadableDetail(const std::string& why) {
  std::string detail = why;
  const std::string lead = "cannot be read";
  if (detail.rfind(lead, 0) == 0) detail.erase(0, lead.size());
  if (detail.rfind(": ", 0) == 0) detail.erase(0, 2);
  if (detail.size() >= 3 && detail.rfind(" (", 0) == 0 && detail.back() == ')') {
    detail = detail.substr(2, detail.size() - 3);
  }
  return detail;
}

Refusal RefusalOf(Game& g, const std::string& path, const std::optional<std::vector<std::uint8_t>>& bytes) {
  const std::string magic = kGameFileMagic;
  if (!bytes) {
    const std::string why =
        g.services.files != nullptr ? g.services.files->WhyUnreadable(path) : "cannot be read";
    if (why == "missing") return {"The file is missing: " + path, why};
    const std::string detail = UnreadableDetail(why);
    return {"The file cannot be read" + (detail.empty() ? "" : " (" + detail + ")") + ": " + path, why};
  }
  if (bytes->size() < magic.size()) {
    return {"The file is too short (" + std::to_string(bytes->size()) + " bytes): " + path,
            "wrong header: " + std::to_string(bytes->size()) + " bytes, too short to begin with \"" + magic +
                "\""};
  }
  return {"The file has the wrong header: " + path, "wrong header: it does not begin with \"" + magic + "\""};
}

}  // namespace

bool ReadGameFileHeader(Game& g, const std::filesystem::path& fileName) {
  // A file that exists but cannot be read is treated as a missing one: the game never starts
  // without a header it has checked.
  const auto file = ReadDataFile(g, fileName);
  const std::vector<std::uint8_t> bytes = file.value_or(std::vector<std::uint8_t>{});
  g.script.header = ByteReader(bytes).Header();
  if (g.script.header.magic != kGameFileMagic) {
    const std::string path = DataFilePath(g, fileName);
    const Refusal refusal = RefusalOf(g, path, file);
    if (g.services.program != nullptr) g.services.program->Failed(path + ": " + refusal.reason);
    // The box's text stands as the game has it; the second line tells a player who moved the
    // program what is wrong and where the game looked.
    g.EndAfterBox("Corrupt game file!\n" + refusal.boxLine);
    return false;
  }
  return true;
}

namespace {

// A level whose table entry or records lie beyond the end of the file plays as the rules have it
// (the missing bytes read as 0, the records beyond the end are not filed), without a word to the
// player; this line says why the level plays empty or short.
void ReportCutShort(Game& g, std::int64_t size, std::int64_t entryPosition, std::int64_t listed,
                    std::int64_t read) {
  if (g.services.program == nullptr) return;
  const std::string level = "level " + std::to_string(g.w.levelNumber);
  const std::string file = DataFilePath(g, data_folder::kGameData) + " (" + std::to_string(size) + " bytes) ";
  if (entryPosition > size) {
    g.services.program->Noted(file + "ends before " + level +
                              "'s table entry: the level plays with no instructions and never ends");
  } else if (entryPosition + kLevelEntrySize - 1 > size) {
    g.services.program->Noted(file + "ends inside " + level + "'s table entry: its missing bytes read as 0");
  } else if (read < listed) {
    g.services.program->Noted(file + "cuts " + level + "'s records short: " + std::to_string(listed) +
                              " are listed, the level plays the " + std::to_string(read) +
                              " that lie in the file");
  }
}

}  // namespace

void LoadLevelScript(Game& g) {
  g.script.initList.clear();
  g.script.killList.clear();
  const auto bytes = ReadDataFile(g, data_folder::kGameData);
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
  ReportCutShort(g, reader.Size(), entryPosition,
                 ReadableRecordCount(entry.recordCount, first, std::numeric_limits<std::int64_t>::max()),
                 count);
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
