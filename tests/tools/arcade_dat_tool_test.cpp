#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "levels/datafile_check.h"
#include "levels/level_text.h"
#include "support/data_file_builder.h"

namespace lv {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::string AllFindings(const CheckedFile& checked) {
  std::string text;
  for (const Finding& f : checked.findings) text += "\n  " + FindingText(f);
  return text.empty() ? " none" : text;
}

TEST(ArcadeDatTool, ShippedCampaignChecksCleanAndSurvivesARoundTrip) {
  std::ifstream in(LV_CAMPAIGN_TEXT);
  ASSERT_TRUE(in) << LV_CAMPAIGN_TEXT;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const Bytes shipped = test::CompiledLevels(text);
  const CheckedFile checked = CheckDataFile(shipped);
  EXPECT_TRUE(checked.findings.empty()) << "findings:" << AllFindings(checked);
  EXPECT_GE(checked.content.levels.size(), 12u);
  EXPECT_EQ(test::CompiledLevels(DumpLevelText(checked.content)), shipped);
}

TEST(ArcadeDatTool, DumpWritesEveryRecordSoThatItCompilesBack) {
  using test::Record;
  DataFileContent content;
  content.reserved = -5;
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
  EXPECT_EQ(WriteDataFile(again.content), WriteDataFile(content)) << DumpLevelText(content);
}

TEST(ArcadeDatTool, CompileReportsTheLineOfEachMistake) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"level 2\n", 1, "expected level 1"},
      {"level 1\nlevel 3\n", 2, "expected level 2"},
      {"init lives 3\n", 1, "before the first level"},
      {"level 1\n\n# x\ninit lives\n", 4, "lives takes one value"},
      {"level 1\ninit lives 2147483648\n", 2, "not a 32-bit value"},
      {"level 1\ninit enemy-fire maybe\n", 2, "not a 32-bit value"},
      {"level 1\ninit lives +-3\n", 2, "not a 32-bit value"},
      {"level 1\nkill ten next-level\n", 2, "kill takes a 32-bit kill count"},
      {"level 1\nkill 10 next-level now\n", 2, "next-level takes nothing"},
      {"level 1\ninit set 256 1\n", 2, "set takes a variable 0..255"},
      {"level 1\ninit op 300\n", 2, "op takes one opcode"},
      {"level 1\nrecord 11 0 0 16\n", 2, "record takes"},
      {"level 1\ninit fly away\n", 2, "unknown instruction: fly"},
      {"level 1\nwarp 3\n", 2, "unknown line: warp"},
      {"exclude\n", 1, "exclude takes one or more"},
      {"exclude 7 x\n", 1, "not a 32-bit entry"},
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
  const std::pair<std::int64_t, int> cases[] = {{1, 0},  {7, 0},  {8, 2},  {12, 1}, {16, 7}, {23, 7}, {24, 2},
                                                {31, 2}, {32, 6}, {39, 6}, {40, 3}, {50, 3}, {51, 5}, {61, 5},
                                                {62, 7}, {66, 7}, {70, 8}, {73, 8}, {74, 0}};
  for (const auto& [position, line] : cases) {
    EXPECT_EQ(TextLineOfByte(compiled, position), line) << "byte " << position;
  }
  EXPECT_EQ(TextLineOfByte(CompileLevelText(""), 20), 0);  // an empty text wrote no exclusion count
}

// Level 1's three records lie at 40, 51 and 62, level 2's one record at 73, the exclusion list at 84.
std::string TwoLevels(const std::string& level1, const std::string& level2 = "init enemy-kinds 3",
                      const std::string& exclusions = "exclude 7") {
  return "level 1\n" + level1 + "\nlevel 2\n" + level2 + "\n" + exclusions + "\n";
}
const std::string kLevel1 = "init lives 3\ninit enemy-kinds 2\nkill 10 next-level";

struct Expected {
  bool error;
  std::int64_t position;
  const char* message;
};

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
  const Case cases[] = {
      {1, 'q', {true, 1, "does not begin with \"QXGAME \""}},
      {7, 0, {true, 1, "does not begin with \"QXGAME \""}},
      {8, 0, {true, 8, "level table position 0"}},
      {8, 1000, {true, 8, "level 1's table entry at 1000"}},
      {24, 1000, {true, 24, "records at 1000 do not lie inside"}},
      {24, 0, {true, 24, "first record position 0 is below 1"}},
      {28, 40000, {true, 28, "record count 40000 is above 32767"}},
      {28, 5, {true, 24, "its 5 records at 40 do not lie inside"}},
      {20, 0, {true, 20, "exclusion count 0"}},
      {20, 40000, {true, 20, "exclusion count 40000"}},
      {16, 86, {true, 16, "does not lie inside the file"}},
      {84, 0, {true, 84, "exclusion entry 0"}},
  };
  for (const Case& c : cases) {
    Bytes bytes = test::CompiledLevels(TwoLevels(kLevel1));
    if (c.position <= 7) {
      PutByte(bytes, c.position, static_cast<std::uint8_t>(c.value));
    } else {
      PutInt32(bytes, c.position, c.value);
    }
    SCOPED_TRACE("byte " + std::to_string(c.position) + " = " + std::to_string(c.value));
    ExpectFinding(bytes, c.expected);
  }
}

TEST(ArcadeDatCheck, ReportsScriptsTheGameCannotPlayAsWritten) {
  struct Case {
    std::string level1;
    std::string level2;
    std::string exclusions;
    Expected expected;
  };
  const std::string level2 = "init enemy-kinds 3";
  const Case cases[] = {
      {"init lives 40000\ninit enemy-kinds 2\nkill 10 next-level",
       level2,
       "exclude 7",
       {true, 47, "value 40000 of variable 16 does not fit 16 bits"}},
      {"init lives 3\nkill 1 kill-count 32767\nkill 10 next-level",
       level2,
       "exclude 7",
       {true, 51, "kill count is driven past 32767"}},
      {kLevel1, level2, "exclude 1 2 3 4", {true, 84, "step 0 after path code 0 has no allowed line"}},
      {kLevel1,
       level2,
       "exclude 11100 21100 31100 41100 51100",
       {true, 84, "step 1 after path code 1 has no allowed line"}},
      {"init lives 3\ninit enemy-kinds 6\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 58, "enemy kinds 6 is outside 1..5"}},
      {"init lives 3\ninit enemy-kinds 0\nkill 10 next-level",
       level2,
       "exclude 7",
       {false, 58, "enemy kinds 0 is outside 1..5"}},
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
       {false, 40, "level 2 leads to level 3, whose table entry is stray"}},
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
  EXPECT_TRUE(checked.findings.empty()) << AllFindings(checked);
  ASSERT_EQ(checked.content.levels.size(), 3u);
  EXPECT_EQ(checked.content.levels[1].size(), 1u) << "a skipped level is kept as it stands";
}

TEST(ArcadeDatCheck, AnyDamagedFileIsReportedAndDumpedWithoutHarm) {
  const Bytes base =
      test::CompiledLevels(TwoLevels(kLevel1, "kill 3 lives 2\nkill 4 next-level", "exclude 7 23100"));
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
  const std::int64_t first = 24 + 8 * levels;
  for (int level = 0; level < levels; ++level) {
    PutInt32(bytes, 24 + 8 * level, static_cast<std::int32_t>(first));
    PutInt32(bytes, 28 + 8 * level, records);
  }
  for (int i = 0; i < records; ++i) {
    PutByte(bytes, first + 11 * i, 12);
    PutInt32(bytes, first + 11 * i + 1, 1);
    PutByte(bytes, first + 11 * i + 5, i == 0 ? 3 : 9);
  }
  PutInt32(bytes, 16, static_cast<std::int32_t>(bytes.size() + 1));
  PutInt32(bytes, 20, 1);
  PutInt32(bytes, static_cast<std::int64_t>(bytes.size()) + 1, 7);
  return bytes;
}

TEST(ArcadeDatCheck, HostileFilesEndWithABoundedReport) {
  // 300 levels x 400 records: 120000 warnings in all.
  const CheckedFile warned = CheckDataFile(SharedRecordsFile(300, 400));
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
  EXPECT_LE(readBack, (1u << 20) + huge.size() / 11 + 32767);
}

}  // namespace
}  // namespace lv
