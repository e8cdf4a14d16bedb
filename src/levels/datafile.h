#pragma once
// The game data file arcade.dat: header check, level table, script records, exclusion list.
// Integers are 32-bit signed little-endian; positions are 1-based byte positions; bytes past the
// end of the file read as 0.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv {

inline constexpr char kGameFileMagic[] = "QXGAME ";  // 7 characters, the last a blank
inline constexpr int kHeaderSize = 23;
inline constexpr int kLevelEntrySize = 8;
inline constexpr int kScriptRecordSize = 11;
// Where each field of a script record starts, counted from the record's first byte: the reader,
// the writer and the check all place them from here.
namespace record_at {
inline constexpr int kListKind = 0;  // one byte
inline constexpr int kTrigger = 1;   // 32-bit
inline constexpr int kOpcode = 5;    // one byte
inline constexpr int kVariable = 6;  // one byte
inline constexpr int kValue = 7;     // 32-bit
}  // namespace record_at
inline constexpr std::uint8_t kInitInstruction = 11;
inline constexpr std::uint8_t kKillInstruction = 12;

struct GameFileHeader {
  std::string magic;  // exactly 7 characters
  std::int32_t levelTablePos = 0;
  std::int32_t reserved = 0;
  std::int32_t exclusionListPos = 0;
  std::int32_t exclusionCount = 0;
};

struct LevelEntry {
  std::int32_t firstRecordPos = 0;
  std::int32_t recordCount = 0;
};

struct ScriptRecord {
  std::uint8_t listKind = 0;
  std::int32_t trigger = 0;
  std::uint8_t opcode = 0;
  std::uint8_t variable = 0;
  std::int32_t value = 0;

  bool operator==(const ScriptRecord&) const = default;
};

// The script of the current level, as read from the file, in file order.
struct LevelScript {
  GameFileHeader header;
  std::vector<ScriptRecord> initList;
  std::vector<ScriptRecord> killList;
};

// Reads bytes at 1-based positions; anything past the end (or before position 1) reads as 0.
class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  std::uint8_t Byte(std::int64_t position) const;
  std::int32_t Int32(std::int64_t position) const;
  GameFileHeader Header() const;
  LevelEntry Level(std::int64_t position) const;
  ScriptRecord Record(std::int64_t position) const;
  std::int64_t Size() const { return static_cast<std::int64_t>(bytes_.size()); }

 private:
  const std::vector<std::uint8_t>& bytes_;
};

// Position of level L's table entry.
std::int64_t LevelEntryPosition(const GameFileHeader& header, int levelNumber);
// Where the records of the level whose table entry is at entryPos begin: a first position below 1
// is refused, and reading goes on where the entry ended.
std::int64_t FirstRecordPosition(const LevelEntry& entry, std::int64_t entryPos);
// How many of a level's records the game files: the count taken as a 16-bit count (0 or less is
// none, at most 32767), and only records that lie wholly inside the file.
std::int64_t ReadableRecordCount(std::int32_t recordCount, std::int64_t firstPosition, std::int64_t fileSize);

}  // namespace lv
