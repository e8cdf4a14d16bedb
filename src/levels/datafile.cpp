/*
 * Reads the game data file at 1-based byte positions: single bytes, little-endian 32-bit values,
 * the header, level entries and script records. It also works out where a level's records start
 * and how many of them the file actually holds. A read past either end of the file yields 0, so a
 * short or damaged file produces zero fields instead of errors.
 */
#include "levels/datafile.h"

#include <algorithm>
#include <optional>

namespace lv {

namespace {

// The most records a level can have: its count is a 16-bit number.
constexpr std::int64_t kMaxRecordCount = 32767;

}  // namespace

std::uint8_t ByteReader::Byte(std::int64_t position) const {
  // Positions are 1-based: 0, any negative position and anything past the end all read as 0.
  if (position < 1 || position > Size()) {
    return 0;
  }
  return bytes_[static_cast<std::size_t>(position - 1)];
}

std::int32_t ByteReader::Int32(std::int64_t position) const {
  std::uint32_t value = 0;
  // Little-endian: the byte at position+3 is shifted in first and ends up highest. Example: the
  // bytes 01 02 00 00 give 0x00000201 = 513.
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
  // The four 32-bit fields follow the 7 magic bytes, at positions 8, 12, 16 and 20.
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
  record.listKind = Byte(position + record_at::kListKind);
  record.trigger = Int32(position + record_at::kTrigger);
  record.opcode = Byte(position + record_at::kOpcode);
  record.variable = Byte(position + record_at::kVariable);
  record.value = Int32(position + record_at::kValue);
  return record;
}

std::int64_t LevelEntryPosition(const GameFileHeader& header, int levelNumber) {
  // Level 1's entry sits at levelTablePos, and level n's entry lies n-1 entries further on.
  return static_cast<std::int64_t>(header.levelTablePos) +
         kLevelEntrySize * (static_cast<std::int64_t>(levelNumber) - 1);
}

std::int64_t FirstRecordPosition(const LevelEntry& entry, std::int64_t entryPos) {
  // A first-record position below 1 means the records follow directly after the level's own entry.
  return entry.firstRecordPos >= 1 ? entry.firstRecordPos : entryPos + kLevelEntrySize;
}

std::int64_t ReadableRecordCount(std::int32_t recordCount, std::int64_t firstPosition,
                                 std::int64_t fileSize) {
  // The stated count is clamped to 0..32767 and then limited to the whole records between
  // firstPosition and the file's end. Example: fileSize 100 and firstPosition 81 leave 20 bytes,
  // so a count of 5 becomes min(5, 20 / kScriptRecordSize).
  const std::int64_t wanted = std::clamp<std::int64_t>(recordCount, 0, kMaxRecordCount);
  if (firstPosition < 1) {
    return 0;
  }
  const std::int64_t present = std::max<std::int64_t>(0, (fileSize - firstPosition + 1) / kScriptRecordSize);
  return std::min(wanted, present);
}

}  // namespace lv
