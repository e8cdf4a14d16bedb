#include "levels/level_text.h"

#include <charconv>
#include <optional>
#include <sstream>

#include "levels/vocabulary.h"

namespace lv {

namespace {

std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::optional<std::int64_t> Integer(std::string_view word, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const char* begin = word.data();
  if (word.size() > 1 && word[0] == '+' && word[1] != '-') ++begin;
  const auto [end, error] = std::from_chars(begin, word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

constexpr std::int64_t kInt32Low = -2147483648LL;
constexpr std::int64_t kInt32High = 2147483647LL;

// A word from the text as a message shows it.
std::string Quoted(std::string_view word) { return "\"" + std::string(word) + "\""; }

// Why `word` is no value for `what`, which takes `takes` ("a number", "on, off or a number").
std::string NotAValue(std::string_view what, std::string_view takes, std::string_view word) {
  std::string_view digits = word;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
  if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
    return std::string(what) + " " + std::string(word) +
           " does not fit the file's 32 bits (-2147483648 to 2147483647)";
  }
  return std::string(what) + " takes " + std::string(takes) + ", not " + Quoted(word);
}

// Reads the instruction part of an init or kill line into `record` (opcode, variable, value).
std::optional<std::string> ParseInstruction(const std::vector<std::string_view>& w, std::size_t at,
                                            ScriptRecord& record) {
  const std::size_t left = w.size() - at;
  if (left == 0) return "an instruction is missing";
  const std::string_view what = w[at];
  if (what == "next-level") {
    if (left != 1) return "next-level takes nothing after it";
    record.opcode = kOpNextLevel;
    return std::nullopt;
  }
  if (what == "op") {
    const auto opcode = left == 2 ? Integer(w[at + 1], 0, 255) : std::nullopt;
    if (!opcode) return "op takes one opcode 0..255";
    record.opcode = static_cast<std::uint8_t>(*opcode);
    return std::nullopt;
  }
  if (what == "set") {
    const auto variable = left == 3 ? Integer(w[at + 1], 0, 255) : std::nullopt;
    const auto value = left == 3 ? Integer(w[at + 2], kInt32Low, kInt32High) : std::nullopt;
    if (!variable || !value) return "set takes a variable 0..255 and a 32-bit value";
    record.variable = static_cast<std::uint8_t>(*variable);
    record.value = static_cast<std::int32_t>(*value);
    return std::nullopt;
  }
  for (const ScriptVariable& named : kScriptVariables) {
    if (named.keyword.empty() || what != named.keyword) continue;
    if (left != 2) return std::string(named.keyword) + " takes one value";
    const bool isFlag = named.value == ScriptValue::OnOff;
    std::optional<std::int64_t> value;
    if (isFlag && w[at + 1] == "on") value = 1;
    if (isFlag && w[at + 1] == "off") value = 0;
    if (!value) value = Integer(w[at + 1], kInt32Low, kInt32High);
    if (!value) return NotAValue(named.keyword, isFlag ? "on, off or a number" : "a number", w[at + 1]);
    record.variable = named.number;
    record.value = static_cast<std::int32_t>(*value);
    return std::nullopt;
  }
  return "unknown instruction: " + std::string(what);
}

// Where the compiler stands between lines. A mistake in the order of the levels is told once: the
// lines after it are read as the designer most likely meant them, so that one missing or mistyped
// "level" line does not make every line after it wrong.
struct Place {
  bool inLevel = false;
  std::int64_t lastNumber = 0;  // the number on the last level line, as typed
};

// A "level N" line. The level is opened whatever the line says, so that its instructions do not
// pile into the level before. A number is wrong when it neither counts on from the levels so far
// nor from the last level line, which a mistyped or a deleted level line shifted.
std::optional<std::string> CompileLevelLine(const std::vector<std::string_view>& w, Place& place,
                                            DataFileContent& out) {
  out.levels.emplace_back();
  place.inLevel = true;
  const auto belongs = static_cast<std::int64_t>(out.levels.size());
  const std::int64_t followsTyped = place.lastNumber + 1;
  place.lastNumber = belongs;
  const std::string order = ": levels are numbered 1, 2, 3 ... in order";
  const std::string takes = "level takes its number (" + std::to_string(belongs) + " here)";
  if (w.size() != 2) return takes + order;
  const auto number = Integer(w[1], 1, kInt32High);
  if (!number) return takes + ", not " + Quoted(w[1]) + order;
  place.lastNumber = *number;
  if (place.lastNumber != belongs && place.lastNumber != followsTyped) {
    return "level " + std::to_string(place.lastNumber) + " where level " + std::to_string(belongs) +
           " belongs" + order;
  }
  return std::nullopt;
}

// Compiles one line into `out`; returns the error, if any.
std::optional<std::string> CompileLine(const std::vector<std::string_view>& w, Place& place,
                                       DataFileContent& out) {
  const std::string_view keyword = w[0];
  if (keyword == "exclude") {
    if (w.size() < 2) return "exclude takes one or more entries";
    for (std::size_t i = 1; i < w.size(); ++i) {
      const auto entry = Integer(w[i], kInt32Low, kInt32High);
      if (!entry) return NotAValue("exclude", "numbers", w[i]);
      out.exclusionList.push_back(static_cast<std::int32_t>(*entry));
    }
    return std::nullopt;
  }
  if (keyword == "reserved") {
    const auto value = w.size() == 2 ? Integer(w[1], kInt32Low, kInt32High) : std::nullopt;
    if (!value) return "reserved takes one 32-bit value";
    if (place.inLevel) return "reserved belongs before the first level";
    out.reserved = static_cast<std::int32_t>(*value);
    return std::nullopt;
  }
  if (keyword == "level") return CompileLevelLine(w, place, out);
  if (!place.inLevel) {
    // Read as if "level 1" stood above it (it was most likely deleted), so that the lines up to the
    // next level line and the numbers of the levels after it are not wrong as well.
    out.levels.emplace_back();
    place.inLevel = true;
    place.lastNumber = 1;
    return Quoted(keyword) + " before the first level: the text begins with \"level 1\"";
  }
  ScriptRecord record;
  if (keyword == "init") {
    record.listKind = kInitInstruction;
    if (auto error = ParseInstruction(w, 1, record)) return error;
  } else if (keyword == "kill") {
    record.listKind = kKillInstruction;
    const auto trigger = w.size() >= 2 ? Integer(w[1], kInt32Low, kInt32High) : std::nullopt;
    if (!trigger) {
      return w.size() < 2 ? std::string("kill takes a kill count first")
                          : NotAValue("kill", "a kill count first", w[1]);
    }
    record.trigger = static_cast<std::int32_t>(*trigger);
    if (auto error = ParseInstruction(w, 2, record)) return error;
  } else if (keyword == "record") {
    const auto kind = w.size() == 6 ? Integer(w[1], 0, 255) : std::nullopt;
    const auto trigger = w.size() == 6 ? Integer(w[2], kInt32Low, kInt32High) : std::nullopt;
    const auto opcode = w.size() == 6 ? Integer(w[3], 0, 255) : std::nullopt;
    const auto variable = w.size() == 6 ? Integer(w[4], 0, 255) : std::nullopt;
    const auto value = w.size() == 6 ? Integer(w[5], kInt32Low, kInt32High) : std::nullopt;
    if (!kind || !trigger || !opcode || !variable || !value) {
      return "record takes KIND TRIGGER OPCODE VARIABLE VALUE (bytes 0..255 and 32-bit values)";
    }
    record = ScriptRecord{static_cast<std::uint8_t>(*kind), static_cast<std::int32_t>(*trigger),
                          static_cast<std::uint8_t>(*opcode), static_cast<std::uint8_t>(*variable),
                          static_cast<std::int32_t>(*value)};
  } else {
    return "unknown line: " + std::string(keyword);
  }
  out.levels.back().push_back(record);
  return std::nullopt;
}

// The instruction part of a record in its shortest text form, or empty when only the whole
// record form says everything it holds.
std::string InstructionText(const ScriptRecord& r) {
  if (r.opcode == kOpNextLevel) {
    return r.variable == 0 && r.value == 0 ? "next-level" : "";
  }
  if (r.opcode != kOpSet) {
    return r.variable == 0 && r.value == 0 ? "op " + std::to_string(r.opcode) : "";
  }
  if (const ScriptVariable* named = FindScriptVariable(r.variable); named && !named->keyword.empty()) {
    if (named->value == ScriptValue::OnOff && (r.value == 0 || r.value == 1)) {
      return std::string(named->keyword) + (r.value != 0 ? " on" : " off");
    }
    return std::string(named->keyword) + " " + std::to_string(r.value);
  }
  return "set " + std::to_string(r.variable) + " " + std::to_string(r.value);
}

std::string RecordLine(const ScriptRecord& r) {
  const std::string instruction = InstructionText(r);
  if (!instruction.empty() && r.listKind == kInitInstruction && r.trigger == 0) {
    return "init " + instruction;
  }
  if (!instruction.empty() && r.listKind == kKillInstruction) {
    return "kill " + std::to_string(r.trigger) + " " + instruction;
  }
  return "record " + std::to_string(r.listKind) + " " + std::to_string(r.trigger) + " " +
         std::to_string(r.opcode) + " " + std::to_string(r.variable) + " " + std::to_string(r.value);
}

// Notes `line` as the source of whatever CompileLine added to the content (the counts before it).
void NoteLines(CompiledText& result, int line, std::size_t levels, std::size_t records, std::size_t entries,
               std::int32_t reserved) {
  const DataFileContent& c = result.content;
  if (c.levels.size() > levels) {
    result.levelLines.push_back(line);
    result.recordLines.emplace_back();
  } else if (levels > 0 && c.levels.back().size() > records) {
    result.recordLines.back().push_back(line);
  }
  if (c.exclusionList.size() > entries) result.exclusionLines.resize(c.exclusionList.size(), line);
  if (c.reserved != reserved) result.reservedLine = line;
}

}  // namespace

CompiledText CompileLevelText(std::string_view text) {
  CompiledText result;
  Place place;
  int lineNumber = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    line = line.substr(0, std::min(line.find('#'), line.size()));
    const auto words = Words(line);
    if (words.empty()) continue;
    const std::size_t levels = result.content.levels.size();
    const std::size_t records = levels == 0 ? 0 : result.content.levels.back().size();
    const std::size_t entries = result.content.exclusionList.size();
    const std::int32_t reserved = result.content.reserved;
    if (auto error = CompileLine(words, place, result.content)) {
      result.errors.push_back({lineNumber, *error});
    }
    NoteLines(result, lineNumber, levels, records, entries, reserved);
  }
  return result;
}

int TextLineOfByte(const CompiledText& compiled, std::int64_t position) {
  const auto within = [position](std::int64_t first, std::int64_t size) {
    return position >= first && position < first + size;
  };
  const auto firstOf = [](const std::vector<int>& lines) { return lines.empty() ? 0 : lines.front(); };
  if (within(8, 4)) return firstOf(compiled.levelLines);
  if (within(12, 4)) return compiled.reservedLine;
  if (within(16, 8)) return firstOf(compiled.exclusionLines);
  const DataFileLayout layout = LayOutDataFile(compiled.content);
  for (std::size_t level = 0; level < compiled.levelLines.size(); ++level) {
    if (within(layout.tablePos + kLevelEntrySize * static_cast<std::int64_t>(level), kLevelEntrySize)) {
      return compiled.levelLines[level];
    }
    const std::vector<int>& lines = compiled.recordLines[level];
    for (std::size_t k = 0; k < lines.size(); ++k) {
      if (within(layout.firstRecordPos[level] + kScriptRecordSize * static_cast<std::int64_t>(k),
                 kScriptRecordSize)) {
        return lines[k];
      }
    }
  }
  for (std::size_t k = 0; k < compiled.exclusionLines.size(); ++k) {
    if (within(layout.exclusionPos + 4 * static_cast<std::int64_t>(k), 4)) return compiled.exclusionLines[k];
  }
  return 0;
}

std::string DumpLevelText(const DataFileContent& content) {
  std::ostringstream out;
  if (content.reserved != 0) {
    out << "reserved " << content.reserved << "\n\n";
  }
  for (std::size_t i = 0; i < content.levels.size(); ++i) {
    out << "level " << i + 1 << "\n";
    for (const ScriptRecord& r : content.levels[i]) {
      out << RecordLine(r) << "\n";
    }
    out << "\n";
  }
  constexpr std::size_t kPerLine = 8;
  for (std::size_t i = 0; i < content.exclusionList.size(); ++i) {
    out << (i % kPerLine == 0 ? "exclude" : "") << " " << content.exclusionList[i];
    if (i % kPerLine == kPerLine - 1 || i + 1 == content.exclusionList.size()) out << "\n";
  }
  return out.str();
}

}  // namespace lv
