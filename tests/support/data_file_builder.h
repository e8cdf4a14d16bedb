#pragma once
// Builds arcade.dat files for tests: levels of script records, the exclusion list, and patches
// that break a file on purpose.

#include <cstdint>
#include <string>
#include <vector>

#include "levels/datafile_writer.h"
#include "levels/vocabulary.h"

namespace lv::test {

ScriptRecord Record(std::uint8_t listKind, std::int32_t trigger, std::uint8_t opcode, std::uint8_t variable,
                    std::int32_t value);
ScriptRecord Init(int variable, std::int32_t value);
ScriptRecord InitNextLevel();
ScriptRecord Kill(std::int32_t trigger, int variable, std::int32_t value);
ScriptRecord KillNextLevel(std::int32_t trigger);

class DataFileBuilder {
 public:
  DataFileBuilder& Level(std::vector<ScriptRecord> records);
  DataFileBuilder& Exclusions(std::vector<std::int32_t> entries);
  DataFileBuilder& Reserved(std::int32_t value);
  std::vector<std::uint8_t> Build() const { return WriteDataFile(content_); }

 private:
  DataFileContent content_{0, {}, {7}};
};

// The file a TestGame starts with when a test sets none: one level that gives 3 lives and enemy
// kinds 0..2, with no enemy fire and no kill instructions (the level never ends).
std::vector<std::uint8_t> DefaultDataFile();

// The data file of a level text, which must compile without errors (each one fails the test).
std::vector<std::uint8_t> CompiledLevels(const std::string& text);

}  // namespace lv::test
