/*
 * Helpers that make arcade.dat content for tests. The free functions build single script records
 * with fixed list kinds and opcodes. DataFileBuilder gathers levels, an exclusion list and the
 * reserved value into one DataFileContent, which Build writes with WriteDataFile. CompiledLevels
 * goes through the level text compiler instead.
 */
#include "support/data_file_builder.h"

#include <utility>

#include <gtest/gtest.h>

#include "levels/level_text.h"

namespace lv::test {

ScriptRecord Record(std::uint8_t listKind, std::int32_t trigger, std::uint8_t opcode, std::uint8_t variable,
                    std::int32_t value) {
  return ScriptRecord{listKind, trigger, opcode, variable, value};
}

ScriptRecord Init(int variable, std::int32_t value) {
  // An init record always has trigger 0, and the variable is narrowed to a byte, so 256 would be
  // written as 0.
  return Record(kInitInstruction, 0, kOpSet, static_cast<std::uint8_t>(variable), value);
}

ScriptRecord InitNextLevel() { return Record(kInitInstruction, 0, kOpNextLevel, 0, 0); }

ScriptRecord Kill(std::int32_t trigger, int variable, std::int32_t value) {
  return Record(kKillInstruction, trigger, kOpSet, static_cast<std::uint8_t>(variable), value);
}

ScriptRecord KillNextLevel(std::int32_t trigger) {
  return Record(kKillInstruction, trigger, kOpNextLevel, 0, 0);
}

// Each call appends a level after those already added, while Exclusions and Reserved replace what
// was set before.
DataFileBuilder& DataFileBuilder::Level(std::vector<ScriptRecord> records) {
  content_.levels.push_back(std::move(records));
  return *this;
}

DataFileBuilder& DataFileBuilder::Exclusions(std::vector<std::int32_t> entries) {
  content_.exclusionList = std::move(entries);
  return *this;
}

DataFileBuilder& DataFileBuilder::Reserved(std::int32_t value) {
  content_.reserved = value;
  return *this;
}

std::vector<std::uint8_t> DefaultDataFile() {
  return DataFileBuilder().Level({Init(kVarLives, 3), Init(kVarEnemyKinds, 3)}).Build();
}

std::vector<std::uint8_t> CompiledLevels(const std::string& text) {
  const CompiledText compiled = CompileLevelText(text);
  // An error fails the test but does not stop it: the file is still written from whatever did
  // compile.
  for (const TextError& e : compiled.errors) ADD_FAILURE() << "line " << e.line << ": " << e.message;
  return WriteDataFile(compiled.content);
}

}  // namespace lv::test
