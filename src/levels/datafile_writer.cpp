#include "levels/datafile_writer.h"

#include <algorithm>

namespace lv {

void PutByte(std::vector<std::uint8_t>& bytes, std::int64_t position, std::uint8_t value) {
  if (position < 1) {
    return;
  }
  const auto offset = static_cast<std::size_t>(position - 1);
  if (bytes.size() <= offset) {
    bytes.resize(offset + 1, 0);
  }
  bytes[offset] = value;
}

void PutInt32(std::vector<std::uint8_t>& bytes, std::int64_t position, std::int32_t value) {
  auto bits = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) {
    PutByte(bytes, position + i, static_cast<std::uint8_t>(bits & 0xFF));
    bits >>= 8;
  }
}

DataFileLayout LayOutDataFile(const DataFileContent& content) {
  DataFileLayout layout;
  layout.tablePos = kHeaderSize + 1;
  std::int64_t next = layout.tablePos + kLevelEntrySize * static_cast<std::int64_t>(content.levels.size());
  for (const auto& records : content.levels) {
    layout.firstRecordPos.push_back(next);
    next += kScriptRecordSize * static_cast<std::int64_t>(records.size());
  }
  layout.exclusionPos = next;
  return layout;
}

std::vector<std::uint8_t> WriteDataFile(const DataFileContent& content) {
  const DataFileLayout layout = LayOutDataFile(content);
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < 7; ++i) {
    PutByte(bytes, 1 + i, static_cast<std::uint8_t>(kGameFileMagic[i]));
  }
  PutInt32(bytes, 8, static_cast<std::int32_t>(layout.tablePos));
  PutInt32(bytes, 12, content.reserved);
  PutInt32(bytes, 16, static_cast<std::int32_t>(layout.exclusionPos));
  PutInt32(bytes, 20, static_cast<std::int32_t>(content.exclusionList.size()));

  for (std::size_t level = 0; level < content.levels.size(); ++level) {
    const auto& records = content.levels[level];
    std::int64_t next = layout.firstRecordPos[level];
    const std::int64_t entryPos = layout.tablePos + kLevelEntrySize * static_cast<std::int64_t>(level);
    PutInt32(bytes, entryPos, static_cast<std::int32_t>(next));
    PutInt32(bytes, entryPos + 4, static_cast<std::int32_t>(records.size()));
    for (const ScriptRecord& r : records) {
      PutByte(bytes, next + record_at::kListKind, r.listKind);
      PutInt32(bytes, next + record_at::kTrigger, r.trigger);
      PutByte(bytes, next + record_at::kOpcode, r.opcode);
      PutByte(bytes, next + record_at::kVariable, r.variable);
      PutInt32(bytes, next + record_at::kValue, r.value);
      next += kScriptRecordSize;
    }
  }
  std::int64_t next = layout.exclusionPos;
  for (const std::int32_t entry : content.exclusionList) {
    PutInt32(bytes, next, entry);
    next += 4;
  }
  // A content with no exclusion list still has its whole level table and records in the file.
  bytes.resize(std::max(bytes.size(), static_cast<std::size_t>(next - 1)), 0);
  return bytes;
}

}  // namespace lv
