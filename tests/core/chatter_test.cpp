/*
 * Covers the chatter: a conversation of one line per spawn beat, each line drawn at random and
 * checked against an exclusion list read from the data file. The fixture hands the game an
 * observer that records only accepted sound ids and gives the chatter its choice counts. Each beat
 * is run with scripted draws and fails if any draw is left unused. Calls go StartChatter first,
 * then NextChatterLine once per beat. The list is either loaded from the file at the header's
 * position or set directly, and the last test swaps in a seeded generator to check that every path
 * turns up about equally often.
 */
#include "game/chatter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "sound/catalogue.h"
#include "support/test_game.h"

namespace lv {
namespace {

// Keeps only accepted offers, so a line the busy gate refuses leaves no id.
class OfferedIds : public GameObserver {
 public:
  void SoundOffered(int id, bool, bool accepted) override {
    if (accepted) ids.push_back(id);
  }
  std::vector<int> ids;
};

// Little-endian 32-bit integers, back to back.
std::vector<std::uint8_t> Int32s(std::initializer_list<std::int32_t> values) {
  std::vector<std::uint8_t> bytes;
  for (std::int32_t v : values) {
    const auto u = static_cast<std::uint32_t>(v);
    // Lowest byte first: 23100 is 0x5A3C and goes out as 3C 5A 00 00, and -1 as four FF bytes.
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  return bytes;
}

class ChatterTest : public ::testing::Test {
 protected:
  ChatterTest() {
    t.g.services.observer = &offered;
    t.g.chatter.choiceCounts = kChatterChoiceCounts;
  }
  // Sets the list directly, without the data file.
  void Exclude(std::vector<std::int32_t> entries) { t.g.chatter.exclusionList = std::move(entries); }
  // One spawn beat with the given draws; returns the ids accepted during it.
  std::vector<int> Beat(std::initializer_list<double> draws) {
    t.rng.Push(draws);
    offered.ids.clear();
    NextChatterLine(t.g);
    // A beat that draws fewer numbers than scripted fails here, so each draw list states exactly
    // the draws one beat makes.
    EXPECT_EQ(t.rng.Left(), 0u) << "every scripted draw is used";
    return offered.ids;
  }
  using Ids = std::vector<int>;

  test::TestGame t;
  OfferedIds offered;
};

TEST_F(ChatterTest, LoadsTheListFromTheHeadersPositionWithinTheFile) {
  struct Case {
    const char* what;
    std::int32_t position;
    std::int32_t count;
    std::vector<std::int32_t> expected;
  };
  // The file: 10 filler bytes, then 7, -1, 23100 from position 11.
  std::vector<std::uint8_t> file(10, 0xAA);
  const auto list = Int32s({7, -1, 23100});
  file.insert(file.end(), list.begin(), list.end());
  // Positions count from 1: byte 11 is the first after the ten filler bytes, so position 0 gives
  // nothing. Shifted by two, reading starts two bytes into the 7: 00 00 FF FF is -65536 and FF FF
  // 3C 5A is 0x5A3CFFFF, while the third entry would need bytes past the end and is dropped.
  const Case cases[] = {
      {"whole list", 11, 3, {7, -1, 23100}},
      {"first two", 11, 2, {7, -1}},
      {"count past the file's end", 11, 5, {7, -1, 23100}},
      {"shifted by two: the third entry is cut by the end", 13, 3, {-65536, 0x5A3CFFFF}},
      {"count 0", 11, 0, {}},
      {"negative count", 11, -4, {}},
      {"position 0", 0, 3, {}},
      {"position past the end", 20000, 3, {}},
      {"position at the top of the range", 2147483647, 2, {}},
  };
  for (const Case& c : cases) {
    t.SetDataFile(file);
    t.g.script.header.exclusionListPos = c.position;
    t.g.script.header.exclusionCount = c.count;
    // Filled with 99 first, so a case that left the list untouched would fail.
    t.g.chatter.exclusionList = {99};
    LoadExclusionList(t.g);
    EXPECT_EQ(t.g.chatter.exclusionList, c.expected) << c.what;
  }
}

TEST_F(ChatterTest, ACountBeyondSixteenBitsIsCutAndAMissingFileGivesNoList) {
  t.SetDataFile(std::vector<std::uint8_t>(4 * 40000, 0x01));
  t.g.script.header = {kGameFileMagic, 24, 0, 1, 40000};
  InitChatter(t.g);
  // 40000 entries are asked for and 32767 kept.
  EXPECT_EQ(t.g.chatter.exclusionList.size(), 32767u);
  EXPECT_EQ(t.g.chatter.choiceCounts, kChatterChoiceCounts);

  t.files.files.clear();
  // With the file gone, loading empties the list rather than keeping the old one.
  LoadExclusionList(t.g);
  EXPECT_TRUE(t.g.chatter.exclusionList.empty());
}

TEST_F(ChatterTest, IsChatterAllowedMatchesPathOrPairCode) {
  EXPECT_TRUE(IsChatterAllowed(t.g, 3, 0)) << "an empty list allows everything";
  Exclude({3, 21, 23100});
  struct Case {
    std::int32_t path, pair;
    bool allowed;
  };
  // An entry forbids a line when it equals the path code or the pair code: 3 and 21 match as
  // paths, 23100 as a pair, and path 13 with pair 21100 matches nothing.
  const Case cases[] = {
      {3, 0, false}, {1, 0, true}, {21, 21100, false}, {23, 23100, false}, {13, 21100, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsChatterAllowed(t.g, c.path, c.pair), c.allowed) << c.path << " / " << c.pair;
  }
}

TEST_F(ChatterTest, ExclusionEntriesForbidOpeningsAndPairs) {
  // Draws: floor(r * count) + 1, so 0.0 is line 1, 0.3 line 2 of five, 0.5 line 3.
  Exclude({3});
  StartChatter(t.g);
  EXPECT_EQ(Beat({0.5, 0.0}), Ids{1}) << "entry 3: sound 3 never opens";

  Exclude({21});
  EXPECT_EQ(Beat({0.3, 0.5}), Ids{13}) << "entry 21: no 1 then 12";
  EXPECT_EQ(t.g.chatter.pathCode, 31);

  Exclude({23100});
  // Starting while a conversation runs changes nothing, so it is stopped first to start afresh.
  t.g.chatter.active = false;
  StartChatter(t.g);
  EXPECT_EQ(Beat({0.5}), Ids{3});
  EXPECT_EQ(Beat({0.3, 0.0}), Ids{11}) << "entry 23100: 12 never directly follows 3";
  t.g.chatter = {true, 1, kChatterChoiceCounts, 1, 1, {23100}};
  EXPECT_EQ(Beat({0.3}), Ids{12}) << "after sound 1 the pair is 21100";
}

TEST_F(ChatterTest, AConversationPlaysFiveLinesAndStartingAgainWhileItRunsChangesNothing) {
  Exclude({7});
  StartChatter(t.g);
  Beat({0.99});
  Beat({0.0});
  StartChatter(t.g);
  EXPECT_EQ(t.g.chatter.step, 2);
  EXPECT_EQ(t.g.chatter.pathCode, 14);
  Beat({0.25});
  Beat({0.9});
  Beat({0.4});
  EXPECT_EQ(t.g.chatter.pathCode, 36214);
  EXPECT_EQ(t.g.chatter.step, 5);
  EXPECT_FALSE(t.g.chatter.active);
}

TEST_F(ChatterTest, ALineRefusedByTheBusyGateIsNotRemembered) {
  StartChatter(t.g);
  // A positive busy time refuses the offer, and the beat leaves step and path unchanged; at -20
  // the next offer gets through.
  t.g.sound.soundBusyMs = 30;
  EXPECT_EQ(Beat({0.5}), Ids{});
  EXPECT_EQ(t.g.chatter.step, 0);
  EXPECT_EQ(t.g.chatter.pathCode, 0);
  t.g.sound.soundBusyMs = -20;
  EXPECT_EQ(Beat({0.0}), Ids{1}) << "the next beat draws afresh";
  EXPECT_TRUE(t.g.chatter.active);
}

TEST_F(ChatterTest, ADrawWithNoAllowedLineGivesTheConversationUp) {
  struct Case {
    const char* what;
    std::vector<std::int32_t> list;
    int linesBeforeGivingUp;
  };
  const Case cases[] = {
      {"entry 0 forbids every opening", {0}, 0},
      {"every opening forbidden", {1, 2, 3, 4}, 0},
      {"every line after sound 1 forbidden", {11, 21, 31, 41, 51}, 1},
  };
  for (const Case& c : cases) {
    t.g.chatter = {false, 0, kChatterChoiceCounts, 0, 0, c.list};
    t.rng.SetFallback(0.0);
    StartChatter(t.g);
    offered.ids.clear();
    // Three beats, more than any case plays, so a conversation that does not give up stays active
    // and fails.
    for (int beat = 0; beat < 3; ++beat) NextChatterLine(t.g);
    EXPECT_FALSE(t.g.chatter.active) << c.what;
    EXPECT_EQ(static_cast<int>(offered.ids.size()), c.linesBeforeGivingUp) << c.what;
    // Cleared by hand, so the sound check below runs with no conversation marked active.
    t.g.chatter.active = false;
    EXPECT_TRUE(PlaySoundId(t.g, 58, false)) << c.what << ": unforced sounds get through again";
  }
}

TEST_F(ChatterTest, WithANeverMatchingEntryAll3000ConversationsOccurAboutEquallyFromTheRightIds) {
  SplitMix64 rng(12345);
  t.g.services.rng = &rng;
  Exclude({7});
  std::map<std::int32_t, int> seen;
  // 100000 full conversations from a seeded generator, each ending inactive after five beats; all
  // 3000 path codes must occur.
  for (int n = 0; n < 100000; ++n) {
    StartChatter(t.g);
    for (int beat = 0; beat < 5; ++beat) NextChatterLine(t.g);
    ASSERT_FALSE(t.g.chatter.active);
    ++seen[t.g.chatter.pathCode];
  }
  EXPECT_EQ(seen.size(), 3000u);
  // Each about 33 times: a spread far wider than chance (about 14 to 54 here) means a biased draw.
  const auto [fewest, most] = std::minmax_element(
      seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  // Bounds a little wider than the chance spread, so only a biased draw fails.
  EXPECT_GE(fewest->second, 12);
  EXPECT_LE(most->second, 60);
  const std::set<int> ids(offered.ids.begin(), offered.ids.end());
  std::set<int> expected;
  // Every id is 10 × step + line; each must have been accepted at least once, and no other id.
  for (int step = 0; step < kChatterSteps; ++step) {
    for (int line = 1; line <= kChatterChoiceCounts[step]; ++line) expected.insert(10 * step + line);
  }
  EXPECT_EQ(ids, expected);
}

}  // namespace
}  // namespace lv
