/*
 * Tests for the arcade.dat tools: the level text compiler, its dump back to text, the checker that
 * reports what the game would make of a file, and the map from each byte back to its text line.
 * Files are built by compiling level text and then patched with PutByte and PutInt32 at positions
 * counted from 1. The magic takes bytes 1 to 7. The header then gives the level table position at
 * 8, the reserved field at 12, and the exclusion list position and count at 16 and 20. Next come
 * 8-byte table entries from 24 (records' position, then their count), then 11-byte records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "levels/datafile_check.h"
#include "levels/level_text.h"
#include "support/data_file_builder.h"

namespace lv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Puts each finding on its own indented line for failure messages; " none" keeps "findings:"
// readable when the list is empty.
std::string AllFindings(const CheckedFile& checked) {
  std::string text;
  for (const Finding& f : checked.findings) text += "\n  " + FindingText(f);
  return text.empty() ? " none" : text;
}

TEST(ArcadeDatTool, ShippedCampaignChecksCleanAndSurvivesARoundTrip) {
  // LV_CAMPAIGN_TEXT names the campaign's level text, read whole into one string.
  std::ifstream in(LV_CAMPAIGN_TEXT);
  ASSERT_TRUE(in) << LV_CAMPAIGN_TEXT;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Bytes shipped = test::CompiledLevels(text);
  const CheckedFile checked = CheckDataFile(shipped);
  EXPECT_TRUE(checked.findings.empty()) << "findings:" << AllFindings(checked);
  EXPECT_GE(checked.content.levels.size(), 12u);
  // Dumping and compiling again must give back exactly the shipped bytes, so the dump loses
  // nothing the file holds.
  EXPECT_EQ(test::CompiledLevels(DumpLevelText(checked.content)), shipped);
}

TEST(ArcadeDatTool, DumpWritesEveryRecordSoThatItCompilesBack) {
  using test::Record;
  DataFileContent content;
  content.reserved = -5;
  // The records go beyond the named instructions: other kinds, opcodes and variables, both 32-bit
  // extremes as values, and an empty level. Each must come back byte for byte.
  content.levels = {
      {Record(11, 0, 0, 16, 3), Record(11, 42, 0, 16, 3), Record(12, -7, 3, 0, 0), Record(12, 5, 3, 1, 0),
       Record(12, 5, 7, 0, 0), Record(12, 5, 7, 0, 9), Record(13, 1, 2, 3, 4), Record(0, 0, 0, 0, 0)},
      {},
      {Record(11, 0, 0, 13, 5), Record(11, 0, 0, 15, 0), Record(12, 9, 0, 200, -2147483647 - 1),
       Record(12, 9, 0, 12, 2147483647), Record(11, 0, 255, 255, 0)},
  };
  content.exclusionList = {7, -1, 23100, 4, 5, 6, 8, 9, 10, 11};
  const CompiledText again = CompileLevelText(DumpLevelText(content));
  EXPECT_TRUE(again.errors.empty());
  // The written bytes are compared, not the content objects, so any field the dump drops shows as
  // a byte difference.
  EXPECT_EQ(WriteDataFile(again.content), WriteDataFile(content)) << DumpLevelText(content);
}

TEST(ArcadeDatTool, CompileReportsTheLineOfEachMistake) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  // The number cases sit one past the 32-bit range on each side: 2147483648 and -2147483649.
  const Case cases[] = {
      {"level 2\n", 1, "level 2 where level 1 belongs: levels are numbered 1, 2, 3 ... in order"},
      {"level 1\nlevel 3\n", 2, "level 3 where level 2 belongs"},
      {"level two\n", 1, "level takes its number (1 here), not \"two\""},
      {"init lives 3\n", 1, "\"init\" before the first level: the text begins with \"level 1\""},
      {"level 1\n\n# x\ninit lives\n", 4, "lives takes one value"},
      {"level 1\ninit lives 2147483648\n", 2, "lives 2147483648 does not fit the file's 32 bits"},
      {"level 1\ninit lives two\n", 2, "lives takes a number, not \"two\""},
      {"level 1\ninit enemy-fire onn\n", 2, "enemy-fire takes on, off or a number, not \"onn\""},
      {"level 1\ninit lives +-3\n", 2, "lives takes a number, not \"+-3\""},
      {"level 1\nkill ten next-level\n", 2, "kill takes a kill count first, not \"ten\""},
      {"level 1\nkill 10 next-level now\n", 2, "next-level takes nothing"},
      {"level 1\ninit set 256 1\n", 2, "set takes a variable 0..255"},
      {"level 1\ninit op 300\n", 2, "op takes one opcode"},
      {"level 1\nrecord 11 0 0 16\n", 2, "record takes"},
      {"level 1\ninit fly away\n", 2, "unknown instruction: fly"},
      {"level 1\nwarp 3\n", 2, "unknown line: warp"},
      {"exclude\n", 1, "exclude takes one or more"},
      {"exclude 7 x\n", 1, "exclude takes numbers, not \"x\""},
      {"exclude -2147483649\n", 1, "exclude -2147483649 does not fit the file's 32 bits"},
      {"level 1\nreserved 4\n", 2, "reserved belongs before"},
  };
  for (const Case& c : cases) {
    const CompiledText compiled = CompileLevelText(c.text);
    ASSERT_EQ(compiled.errors.size(), 1u) << c.text;
    EXPECT_EQ(compiled.errors[0].line, c.line) << c.text;
    EXPECT_NE(compiled.errors[0].message.find(c.message), std::string::npos)
        << c.text << " gave: " << compiled.errors[0].message;
  }
}

// A missing or mistyped level line is told once, with what was found: the lines after it are read
// as the designer most likely meant them, so they are not all wrong as well.
TEST(ArcadeDatTool, AMistakeInTheLevelsOrderIsToldOnce) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::pair<int, std::string>> errors;
  };
  // Each case lists every error it expects. A level line that counts on from a wrong number must
  // add none, such as 8 and 9 after 7 in the first case, or 4 after 3 in the last.
  const Case cases[] = {
      {"levels counted on from a wrong number",
       "level 1\ninit lives 3\nlevel 7\ninit lives 2\nlevel 8\nlevel 9\n",
       {{3, "level 7 where level 2 belongs: levels are numbered 1, 2, 3 ... in order"}}},
      {"a mistyped number among the right ones",
       "level 1\nlevel 7\nlevel 3\nlevel 4\n",
       {{2, "level 7 where level 2 belongs: levels are numbered 1, 2, 3 ... in order"}}},
      {"the first level line deleted",
       "init lives 5\ninit enemy-kinds 2\nkill 10 next-level\nlevel 2\nlevel 3\n",
       {{1, "\"init\" before the first level: the text begins with \"level 1\""}}},
      {"two mistakes apart",
       "level 1\nlevel 3\nlevel 4\nlevel 9\nlevel 5\n",
       {{2, "level 3 where level 2 belongs: levels are numbered 1, 2, 3 ... in order"},
        {4, "level 9 where level 4 belongs: levels are numbered 1, 2, 3 ... in order"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<int, std::string>> errors;
    // Pairs of line and full message, so the whole list must match, including its order and
    // length.
    for (const TextError& e : CompileLevelText(c.text).errors) errors.emplace_back(e.line, e.message);
    EXPECT_EQ(errors, c.errors);
  }
}

// A finding of the check is told against the text line that wrote its byte.
TEST(ArcadeDatTool, EveryByteOfACompiledTextLeadsBackToItsLine) {
  const CompiledText compiled = CompileLevelText(
      "reserved 9\n"                // line 1
      "level 1\n"                   // 2: table entry 24..31, records at 40 and 51
      "init lives 3\n"              // 3
      "# a comment\n"               // 4
      "kill 10 next-level\n"        // 5
      "level 2\n"                   // 6: table entry 32..39, no records
      "exclude 7 8\nexclude 9\n");  // 7, 8: entries at 62, 66 and 70
  ASSERT_TRUE(compiled.errors.empty());
  // Pairs of byte and line. The magic (1) and any byte past the end (74) belong to no line. The
  // table position (8) belongs to level 1's line, and the reserved field (12) to its own line.
  // Both exclusion header fields (16 to 23) belong to the first exclude line, and the third entry
  // (70 to 73) to the second exclude line.
  const std::pair<std::int64_t, int> cases[] = {{1, 0},  {7, 0},  {8, 2},  {12, 1}, {16, 7}, {23, 7}, {24, 2},
                                                {31, 2}, {32, 6}, {39, 6}, {40, 3}, {50, 3}, {51, 5}, {61, 5},
                                                {62, 7}, {66, 7}, {70, 8}, {73, 8}, {74, 0}};
  for (const auto& [position, line] : cases) {
    EXPECT_EQ(TextLineOfByte(compiled, position), line) << "byte " << position;
  }
  // An empty text writes no header, so byte 20 leads to no line.
  EXPECT_EQ(TextLineOfByte(CompileLevelText(""), 20), 0);  // an empty text wrote no exclusion count
}

// Level 1's three records lie at 40, 51 and 62, level 2's one record at 73, the exclusion list at 84.
std::string TwoLevels(const std::string& level1, const std::string& level2 = "init enemy-kinds 3",
                      const std::string& exclusions = "exclude 7") {
  return "level 1\n" + level1 + "\nlevel 2\n" + level2 + "\n" + exclusions + "\n";
}
// Two init records and an end at the tenth kill. With this as level 1, TwoLevels compiles to a
// file the check finds clean.
const std::string kLevel1 = "init lives 3\ninit enemy-kinds 2\nkill 10 next-level";

struct Expected {
  bool error;
  std::int64_t position;
  const char* message;
};

// Passes when any one finding matches kind, position and part of the message. HasErrors must also
// equal e.error, so a case that expects a warning also asserts the file has no error at all.
void ExpectFinding(const Bytes& bytes, const Expected& e) {
  const CheckedFile checked = CheckDataFile(bytes);
  bool found = false;
  for (const Finding& f : checked.findings) {
    found = found || (f.error == e.error && f.position == e.position &&
                      f.message.find(e.message) != std::string::npos);
  }
  EXPECT_TRUE(found) << (e.error ? "error" : "warning") << " at byte " << e.position << " \"" << e.message
                     << "\" expected; findings:" << AllFindings(checked);
  EXPECT_EQ(checked.HasErrors(), e.error) << AllFindings(checked);
}

TEST(ArcadeDatCheck, BaseFileIsClean) {
  const CheckedFile checked = CheckDataFile(test::CompiledLevels(TwoLevels(kLevel1)));
  EXPECT_TRUE(checked.findings.empty()) << AllFindings(checked);
  EXPECT_EQ(checked.content.levels.size(), 2u);
}

TEST(ArcadeDatCheck, ReportsBrokenHeaderTableAndExclusionList) {
  struct Case {
    std::int64_t position;
    std::int32_t value;  // written at position; magic cases write one byte
    Expected expected;
  };
  // Worked cases: a count of 5 at byte 28 asks for records at 40, 51, 62, 73 and 84. The 87-byte
  // file ends before the fifth is whole, hence "the first 4". An exclusion list moved to 86 would
  // need bytes 86 to 89.
  const Case cases[] = {
      {1, 'q', {true, 1, "does not begin with \"QXGAME \""}},
      {7, 0, {true, 1, "does not begin with \"QXGAME \""}},
      {8, 0, {true, 8, "does not place the level table after itself"}},
      {8, 1000, {true, 8, "the file has no level 1"}},
      {8, 80, {true, 8, "level 1's table entry lies on the exclusion list"}},
      {24, 1000, {true, 24, "level 1 has 3 instructions, but the file ends before the first"}},
      {24, 0, {true, 24, "table entry gives its instructions no place"}},
      {28, 40000, {true, 28, "level 1 has 40000 instructions: the game reads at most 32767"}},
      {28,
       5,
       {true, 24, "has 5 instructions, but the file ends before all of them: the game plays the first 4"}},
      {20, 0, {true, 20, "exclusion list has no entries"}},
      {20, 40000, {true, 20, "exclusion list has 40000 entries"}},
      {16, 86, {true, 16, "exclusion list does not lie inside the file"}},
      {84, 0, {true, 84, "exclusion entry 0"}},
  };
  for (const Case& c : cases) {
    Bytes bytes = test::CompiledLevels(TwoLevels(kLevel1));
    // Positions 1 to 7 are the magic's single bytes; every other case overwrites a 32-bit field.
    if (c.position <= 7) {
      PutByte(bytes, c.position, static_cast<std::uint8_t>(c.value));
    } else {
      PutInt32(bytes, c.position, c.value);
    }
    SCOPED_TRACE("byte " + std::to_string(c.position) + " = " + std::to_string(c.value));
    ExpectFinding(bytes, c.expected);
  }
  // An empty file is reported at byte 1, the first position there is.
  ExpectFinding(Bytes{}, {true, 1, "the file is empty: the game refuses it"});
}

TEST(ArcadeDatCheck, ReportsScriptsTheGameCannotPlayAsWritten) {
  struct Case {
    std::string level1;
    std::string level2;
    std::string exclusions;
    Expected expected;
  };
  const std::string level2 = "init enemy-kinds 3";
  // A finding points at a record's field. For a record at 40, the kind is at 40, the trigger at
  // 41, the opcode at 45, the variable at 46 and the value at 47. So lives is at 47, and for the
  // second record (51) the variable is at 57 and the value at 58. Trigger 11 comes after the level
  // ends at kill 10.
  const Case cases[] = {
      {"init lives 40000\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {true, 47, "lives 40000 does not fit"}},
      {"init lives 3\nkill 1 kill-count 32767\nkill 10 next-level",
       level2,
       "exclude 7",
       {true, 51, "the kill count set here is driven past 32767"}},
      {kLevel1, level2, "exclude 1 2 3 4", {true, 84, "forbid every line of radio chatter step 0"}},
      {kLevel1,
       level2,
       "exclude 11100 21100 31100 41100 51100",
       {true, 84, "forbid every line of radio chatter step 1 after path code 1"}},
      {"init lives -3\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 47, "lives -3 is below 0: each plane still flies one life"}},
      {"init lives 3\ninit enemy-kinds 6\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 58, "enemy-kinds 6 is outside 1..5"}},
      {"init lives 3\ninit enemy-kinds 0\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 58, "enemy-kinds 0 is outside 1..5"}},
      {"init lives 3\ninit kill-count 5\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 57, "setting the kill count (12) is undone by the level start"}},
      {"init lives 3\ninit triple-shot on\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 57, "setting the triple shot (15) is undone by the level start"}},
      {"init op 7\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 45, "opcode 7 only shows"}},
      {"record 13 0 0 16 3\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 40, "record kind 13"}},
      {"kill 0 lives 3\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 41, "kill trigger 0 is never reached"}},
      {"kill 501 lives 3\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 41, "kill trigger 501 is never reached"}},
      {"kill 11 lives 3\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 41, "kill trigger 11 is never reached"}},
      {kLevel1,
       "kill 5 next-level",
       "exclude 7",
       {false, 73, "level 2 ends here and leads to level 3, which the file does not have"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level1 + " | " + c.level2 + " | " + c.exclusions);
    ExpectFinding(test::CompiledLevels(TwoLevels(c.level1, c.level2, c.exclusions)), c.expected);
  }
}

TEST(ArcadeDatCheck, FollowsLevelEndsAndSkipsAsTheGameDoes) {
  // Level 1 ends twice at once: level 2 is skipped, level 3 is the last. Level 4 is never reached.
  const CheckedFile checked = CheckDataFile(test::CompiledLevels(
      "level 1\nkill 5 next-level\nkill 5 next-level\nlevel 2\nkill 1 lives 2\nlevel 3\ninit lives 1\n"
      "level 4\ninit lives 9\nexclude 7\n"));
  ASSERT_EQ(checked.findings.size(), 1u) << AllFindings(checked);
  // Four table entries fill 24 to 55, so the fourth begins at 48, where the warning is placed.
  EXPECT_EQ(FindingText(checked.findings[0]),
            "warning at byte 48: the level table holds 4 levels, but the game only ever plays 3; level 4 can "
            "never be reached: level 3 never ends (table entries from byte 48 to 55)");
  ASSERT_EQ(checked.content.levels.size(), 3u);
  // Level 2 holds one record in the text, and it is kept although level 1's double end skips that
  // level.
  EXPECT_EQ(checked.content.levels[1].size(), 1u) << "a skipped level is kept as it stands";
}

// Each finding of a compiled text is told at the line it is about, in words without the bytes.
TEST(ArcadeDatCheck, FindingsOfALevelTextPointAtTheirLines) {
  struct Case {
    const char* text;
    int line;  // 0: about no line (a part the text left out)
    const char* message;
  };
  const Case cases[] = {
      {"level 1\ninit lives 3\nkill 5 next-level\n"
       "level 2\ninit lives 2\nkill 3 enemy-fire on\nkill 7 next-level\nexclude 7\n",
       7, "level 2 ends here and leads to level 3, which the file does not have"},
      {"level 1\ninit lives 3\nkill 5 next-level\nlevel 2\ninit lives 2\nlevel 3\ninit lives 1\nexclude 7\n",
       6, "level 3 can never be reached: level 2 never ends"},
      {"level 1\ninit lives 3\ninit enemy-kinds 9\nexclude 7\n", 3, "enemy-kinds 9 is outside 1..5"},
      {"level 1\ninit lives 3\n\nkill 600 next-level\nexclude 7\n", 4, "kill trigger 600 is never reached"},
      {"level 1\nkill 1 enemy-fire on\nkill 2 kill-count 32700\nexclude 7\n", 3,
       "the kill count set here is driven past 32767"},
      {"level 1\ninit lives 3\n", 0, "exclusion list has no entries"},
      {"level 1\ninit lives 3\nexclude 7\nexclude 1 2 3 4\n", 3, "forbid every line of radio chatter step 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const CompiledText compiled = CompileLevelText(c.text);
    // The cases must compile cleanly, so every finding comes from the check and none from the
    // compiler.
    ASSERT_TRUE(compiled.errors.empty());
    const CheckedFile checked = CheckDataFile(WriteDataFile(compiled.content));
    ASSERT_EQ(checked.findings.size(), 1u) << AllFindings(checked);
    const Finding& f = checked.findings[0];
    EXPECT_EQ(TextLineOfByte(compiled, f.position), c.line) << f.message;
    EXPECT_NE(f.message.find(c.message), std::string::npos) << f.message;
    // Findings on a level text must not use file words, since the text line already says where the
    // fault is.
    for (const char* formatWord : {"byte", "stray", "record count", "position"}) {
      EXPECT_EQ(f.message.find(formatWord), std::string::npos) << f.message;
    }
  }
}

// The campaign with its header's level table position moved onto the last level's entry: the game
// plays that level alone, and the twelve before it are never reached.
TEST(ArcadeDatCheck, AGarbledLevelTablePositionIsReported) {
  std::ifstream in(LV_CAMPAIGN_TEXT);
  const Bytes shipped = test::CompiledLevels(std::string(std::istreambuf_iterator<char>(in), {}));
  Bytes bytes = shipped;
  // Bytes 8 to 15 are cleared, so the table position and the reserved field read 0. Then the
  // position's low byte becomes 24 + 8 x 12 = 120, the thirteenth entry.
  for (std::int64_t at = 8; at < 16; ++at) PutByte(bytes, at, 0);
  PutByte(bytes, 8, 24 + 8 * 12);
  const CheckedFile checked = CheckDataFile(bytes);
  EXPECT_EQ(checked.content.levels.size(), 1u);
  ASSERT_FALSE(checked.findings.empty());
  EXPECT_EQ(
      FindingText(checked.findings[0]),
      "warning at byte 8: the level table seems to begin 12 entries before the place the header gives: the "
      "game starts at what would be level 13 and never plays the 12 levels before it (the header puts the "
      "level table at byte 120; table entries begin at byte 24)")
      << AllFindings(checked);

  // Eight bytes of the header overwritten anywhere with anything that changes what the game reads
  // never pass unseen.
  const GameFileHeader original = ByteReader(shipped).Header();
  // Windows of 8 bytes start at 8 through 16, so each one spans two header fields. Each window is
  // filled with a single value.
  for (std::int64_t at = 8; at <= 16; ++at) {
    for (const std::uint8_t value : {0x00, 0x01, 0x18, 0x78, 0x7F, 0xFF}) {
      Bytes garbled = shipped;
      for (std::int64_t k = at; k < at + 8; ++k) PutByte(garbled, k, value);
      const GameFileHeader h = ByteReader(garbled).Header();
      if (h.levelTablePos == original.levelTablePos && h.exclusionListPos == original.exclusionListPos &&
          h.exclusionCount == original.exclusionCount) {
        continue;  // only the field the game never reads changed
      }
      EXPECT_FALSE(CheckDataFile(garbled).findings.empty())
          << "bytes " << at << ".." << at + 7 << " = " << int{value};
    }
  }
}

// Level 1's table entry lies at 24..31, level 2's at 32..39; level 1's records at 40..72, level 2's
// one record at 73..83, the exclusion list at 84..87.
TEST(ArcadeDatCheck, ReportsOverlappingEntriesAndUnusedBytes) {
  const Bytes base = test::CompiledLevels(TwoLevels(kLevel1, "kill 5 lives 2"));
  // 87 bytes: the table at 24 to 39, level 1's three records at 40 to 72, level 2's record at 73
  // to 83, and one exclusion entry at 84 to 87.
  ASSERT_EQ(base.size(), 87u);
  // Level 2's record moved to 88, the exclusion list after it to 99: their old places are unused.
  Bytes moved = base;
  moved.resize(102);
  // Index 72 is position 73, because vector indices count from 0 and positions count from 1.
  for (std::int64_t k = 0; k < 11; ++k) PutByte(moved, 88 + k, base[static_cast<std::size_t>(72 + k)]);
  // Level 2's entry now points at 88, and the header moves the exclusion list to 99, where its
  // entry 7 is written.
  PutInt32(moved, 32, 88);
  PutInt32(moved, 16, 99);
  PutInt32(moved, 99, 7);
  struct Case {
    const char* name;
    Bytes bytes;
    Expected expected;
    const char* detail;
  };
  // The vector is resized before patching: growing it pads with zero bytes, and shrinking it drops
  // the tail.
  const auto patched = [](Bytes bytes, std::size_t size,
                          std::vector<std::pair<std::int64_t, std::int32_t>> values) {
    bytes.resize(size);
    for (const auto& [position, value] : values) PutInt32(bytes, position, value);
    return bytes;
  };
  // In the second case the file grows to 98 bytes so that the moved record, at 84 to 94, lies
  // inside it.
  const Case cases[] = {
      {"level 2 shares level 1's last record",
       patched(base, 87, {{32, 62}}),
       {false, 32, "level 2's instructions lie on level 1's records"},
       "level 2's records at bytes 62 to 72"},
      {"level 2's record on the exclusion list",
       patched(base, 98, {{32, 84}}),
       {false, 32, "level 2's instructions lie on the exclusion list"},
       "level 2's records at bytes 84 to 94"},
      {"level 2's record on the level table",
       patched(base, 87, {{32, 24}}),
       {false, 32, "level 2's instructions lie on level 1's table entry"},
       "level 2's records at bytes 24 to 34"},
      {"bytes after the exclusion list",
       patched(base, 92, {}),
       {false, 88, "5 bytes of the file belong to no level"},
       "bytes 88 to 92"},
      {"the exclusion list moved on",
       patched(base, 91, {{16, 88}, {88, 7}}),
       {false, 84, "4 bytes of the file belong to no level"},
       "bytes 84 to 87"},
      {"level 2's record and the exclusion list moved on",
       moved,
       {false, 73, "15 bytes of the file belong to no level"},
       "bytes 73 to 87"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectFinding(c.bytes, c.expected);
    const CheckedFile checked = CheckDataFile(c.bytes);
    // The detail text is checked on its own, because ExpectFinding matches only kind, position and
    // message.
    EXPECT_TRUE(std::any_of(checked.findings.begin(), checked.findings.end(),
                            [&](const Finding& f) { return f.detail == c.detail; }))
        << c.detail << AllFindings(checked);
  }
}

// Two bytes of level 1's record count swapped (3 becomes 768): the level reads on through the
// other levels' records and the exclusion list. Each mistake that repeats is told once, at its
// first place, with the places of the others kept for the text's lines.
TEST(ArcadeDatCheck, ALevelReadFromTheWrongBytesIsToldInGroups) {
  Bytes bytes = test::CompiledLevels(
      "level 1\ninit lives 3\nkill 5 enemy-fire on\nkill 10 next-level\n"
      "level 2\nkill 20 lives 2\nkill 30 next-level\nlevel 3\nkill 15 lives 1\n"
      "exclude 7 23100 31100 41100 51100 12100\n");
  // Indices 27 and 28 are positions 28 and 29, the count's two low bytes. The 3, stored low byte
  // first, becomes 3 x 256 = 768. With three entries the records begin at 48, and a 137-byte file
  // holds (137 - 48 + 1) / 11 = 8 whole records.
  std::swap(bytes[27], bytes[28]);
  const CheckedFile checked = CheckDataFile(bytes);
  std::vector<std::string> texts;
  for (const Finding& f : checked.findings) texts.push_back(FindingText(f));
  EXPECT_EQ(
      texts,
      (std::vector<std::string>{
          "error at byte 24: level 1 has 768 instructions, but the file ends before all of them: the game "
          "plays the first 8 (768 records from byte 48; the file has 137 bytes)",
          "warning at byte 114: level 1: 2 records of kinds 7 and 0 are neither init (11) nor kill (12): "
          "the game skips them (records from byte 114 to byte 125)",
          "warning at byte 82: level 1: the kill triggers 20, 30 and 15 (3 instructions) are never reached "
          "counting from the level start (triggers from byte 82 to byte 104)",
          "warning at byte 24: level 1's instructions lie on the exclusion list: the game reads the same "
          "bytes as both (level 1's records at bytes 48 to 135)",
          "warning at byte 32: the instructions of levels 2 and 3 lie on level 1's records: the game reads "
          "the same bytes as both (table entries from byte 32 to byte 40)",
      }));
  ASSERT_EQ(checked.findings.size(), 5u);
  // The triggers of levels 2 and 3 lie at 82, 93 and 104. One finding is told at 82, and the
  // others are kept in alsoAt.
  EXPECT_EQ(checked.findings[2].alsoAt, (std::vector<std::int64_t>{93, 104}));
}

TEST(ArcadeDatCheck, AnyDamagedFileIsReportedAndDumpedWithoutHarm) {
  const Bytes base =
      test::CompiledLevels(TwoLevels(kLevel1, "kill 3 lives 2\nkill 4 next-level", "exclude 7 23100"));
  // Every position is tried with five values. The check must finish each time, and the content it
  // read back must dump to text that compiles without error.
  for (std::size_t at = 0; at < base.size(); ++at) {
    for (const std::uint8_t value : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
      Bytes bytes = base;
      bytes[at] = value;
      const CheckedFile checked = CheckDataFile(bytes);
      const CompiledText again = CompileLevelText(DumpLevelText(checked.content));
      EXPECT_TRUE(again.errors.empty()) << "byte " << at + 1 << " = " << int{value};
    }
  }
}

// `levels` table entries share one run of `records` kill records, the first of which ends the level
// at the first kill and the others hold an unknown opcode.
Bytes SharedRecordsFile(int levels, int records) {
  Bytes bytes = test::CompiledLevels("level 1\nexclude 7\n");
  // Each table entry points at the same first record, which follows the table: with 300 levels
  // that is 24 + 8 x 300 = 2424.
  const std::int64_t first = 24 + 8 * levels;
  for (int level = 0; level < levels; ++level) {
    PutInt32(bytes, 24 + 8 * level, static_cast<std::int32_t>(first));
    PutInt32(bytes, 28 + 8 * level, records);
  }
  for (int i = 0; i < records; ++i) {
    // Each record is a kill record (12) at trigger 1. Its opcode byte at +5 is 3 for the first
    // record and 9 for the rest.
    PutByte(bytes, first + 11 * i, 12);
    PutInt32(bytes, first + 11 * i + 1, 1);
    PutByte(bytes, first + 11 * i + 5, i == 0 ? 3 : 9);
  }
  // The exclusion list is placed just past the last byte written so far, with a single entry 7.
  PutInt32(bytes, 16, static_cast<std::int32_t>(bytes.size() + 1));
  PutInt32(bytes, 20, 1);
  PutInt32(bytes, static_cast<std::int64_t>(bytes.size()) + 1, 7);
  return bytes;
}

TEST(ArcadeDatCheck, HostileFilesEndWithABoundedReport) {
  // 300 levels x 400 records: 120000 warnings in all.
  const CheckedFile warned = CheckDataFile(SharedRecordsFile(300, 400));
  // 120000 warnings must be cut to at most 1001 findings, and the last one must tell that more
  // were found.
  EXPECT_LE(warned.findings.size(), 1001u);
  EXPECT_NE(warned.findings.back().message.find("more findings"), std::string::npos);

  // 3000 levels x 32767 records in a file of 384 KB would be 98 million records read back.
  const Bytes huge = SharedRecordsFile(3000, 32767);
  const CheckedFile stopped = CheckDataFile(huge);
  EXPECT_TRUE(stopped.HasErrors());
  EXPECT_TRUE(std::any_of(stopped.findings.begin(), stopped.findings.end(), [](const Finding& f) {
    return f.message.find("the check stops here") != std::string::npos;
  })) << AllFindings(stopped);
  std::size_t readBack = 0;
  for (const auto& level : stopped.content.levels) readBack += level.size();
  // The records read back must stay under 1 << 20, plus the file size over 11 (every record the
  // file could hold once), plus one level's 32767. That is far below 98 million.
  EXPECT_LE(readBack, (1u << 20) + huge.size() / 11 + 32767);
}

}  // namespace
}  // namespace lv
