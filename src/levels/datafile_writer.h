#pragma once
// Writing arcade.dat: the level tool and the tests lay files out the same way.

#include <cstdint>
#include <vector>

#include "levels/datafile.h"

namespace lv {

// A data file as a level designer thinks of it.
struct DataFileContent {
  std::int32_t reserved = 0;
  std::vector<std::vector<ScriptRecord>> levels;  // level 1 first; records in file order
  std::vector<std::int32_t> exclusionList;
};

// Where WriteDataFile puts the parts of a content (1-based positions).
struct DataFileLayout {
  std::int64_t tablePos = 0;
  std::vector<std::int64_t> firstRecordPos;  // per level
  std::int64_t exclusionPos = 0;
};

// Lays the content out as: header, level table at position 24, the records of each level in
// turn, the exclusion list last. A level with no records points where its records would start.
DataFileLayout LayOutDataFile(const DataFileContent& content);
std::vector<std::uint8_t> WriteDataFile(const DataFileContent& content);

// Little-endian writes at 1-based positions; the bytes grow as needed.
void PutInt32(std::vector<std::uint8_t>& bytes, std::int64_t position, std::int32_t value);
void PutByte(std::vector<std::uint8_t>& bytes, std::int64_t position, std::uint8_t value);

}  // namespace lv
