#include "levels/datafile.h"

#include <algorithm>
#include <optional>

#include "game/game.h"

namespace lv {

namespace {

// The most records a level can have: its count is a 16-bit number.
constexpr std::int64_t kMaxRecordCount = 32767;

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadDataFile(Game& g, const std::string& fileName) {
  if (g.services.files == nullptr) {
    return std::nullopt;
  }
  return g.services.files->ReadAll(DataFilePath(g, fileName));
}

std::string DataFilePath(const Game& g, const std::string& fileName) {
  return ProgramPath(g.services.programFolder, "\\" + fileName);
}

std::uint8_t ByteReader::Byte(std::int64_t position) const {
  if (position < 1 || position > Size()) {
    return 0;
  }
  return bytes_[static_cast<std::size_t>(position - 1)];
}

std::int32_t ByteReader::Int32(std::int64_t position) const {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) {
    value = (value << 8) | Byte(position + i);
  }
  return static_cast<std::int32_t>(value);
}

GameFileHeader ByteReader::Header() const {
  GameFileHeader header;
  header.magic.resize(7);
  for (int i = 0; i < 7; ++i) {
    header.magic[static_cast<std::size_t>(i)] = static_cast<char>(Byte(1 + i));
  }
  header.levelTablePos = Int32(8);
  header.reserved = Int32(12);
  header.exclusionListPos = Int32(16);
  header.exclusionCount = Int32(20);
  return header;
}

LevelEntry ByteReader::Level(std::int64_t position) const {
  return LevelEntry{Int32(position), Int32(position + 4)};
}

ScriptRecord ByteReader::Record(std::int64_t position) const {
  ScriptRecord record;
  record.listKind = Byte(position);
  record.trigger = Int32(position + 1);
  record.opcode = Byte(position + 5);
  record.variable = Byte(position + 6);
  record.value = Int32(position + 7);
  return record;
}

std::int64_t LevelEntryPosition(const GameFileHeader& header, int levelNumber) {
  return static_cast<std::int64_t>(header.levelTablePos) + 8 * static_cast<std::int64_t>(levelNumber) - 8;
}

std::int64_t FirstRecordPosition(const LevelEntry& entry, std::int64_t entryPos) {
  return entry.firstRecordPos >= 1 ? entry.firstRecordPos : entryPos + kLevelEntrySize;
}

std::int64_t ReadableRecordCount(std::int32_t recordCount, std::int64_t firstPosition,
                                 std::int64_t fileSize) {
  const std::int64_t wanted = std::clamp<std::int64_t>(recordCount, 0, kMaxRecordCount);
  if (firstPosition < 1) {
    return 0;
  }
  const std::int64_t present = std::max<std::int64_t>(0, (fileSize - firstPosition + 1) / kScriptRecordSize);
  return std::min(wanted, present);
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
    g.Message("Corrupt game file!");
    g.End();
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
