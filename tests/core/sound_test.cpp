/*
 * Checks how sound lengths are measured from file size, how the busy counter gates PlaySoundId,
 * what LoadSounds puts into the catalogue at each level, and how playlist text becomes paths. The
 * fixture makes an OfferLog the game's observer, so each play attempt can be checked, whether it
 * was accepted or refused. It writes zero-filled files of chosen sizes into the test game's file
 * map, so only their length matters. Played paths are read back from the test services.
 */
#include <gtest/gtest.h>

#include "game/script.h"
#include "sound/catalogue.h"
#include "game/chatter.h"
#include "sound/music.h"
#include "support/data_file_builder.h"
#include "support/test_game.h"

namespace lv {
namespace {

// One SoundOffered report, kept as it arrived so a test can compare the forced flag and the
// outcome.
struct Offer {
  int id;
  bool forced;
  bool accepted;
};

// Records every offer in call order; the gate test clears it each case and expects exactly one
// entry per PlaySoundId call.
class OfferLog : public GameObserver {
 public:
  void SoundOffered(int id, bool forced, bool accepted) override { offers.push_back({id, forced, accepted}); }
  std::vector<Offer> offers;
};

class SoundTest : public ::testing::Test {
 protected:
  // Without this observer, PlaySoundId calls would leave nothing in `log.offers` to check.
  SoundTest() { t.g.services.observer = &log; }

  // Puts a file of `bytes` bytes at the catalogue path of `relative`.
  std::string PutFile(const std::string& relative, std::size_t bytes) {
    const std::string path = ProgramPath(test::kProgramFolder, relative);
    t.files.files[path] = std::vector<std::uint8_t>(bytes, 0);
    return path;
  }
  // Returns a reference into the live catalogue, so a test can overwrite a path or duration right
  // before playing it.
  SoundEntry& Entry(int id) { return t.g.sound.soundCatalogue[id]; }

  test::TestGame t;
  OfferLog log;
};

TEST_F(SoundTest, MeasuresFileSizeAt44100BytesPerSecond) {
  struct Case {
    std::size_t bytes;
    double expectedMs;
  };
  // The expected values match truncating bytes / 44100 seconds to whole milliseconds: 44 bytes is
  // 0.998 ms and gives 0, 45 bytes is 1.02 ms and gives 1, and 1445113 bytes is 32769 ms, which is
  // held at 32767.
  const Case cases[] = {
      {44, 0},          {45, 1},
      {44100, 1000},    {88641, 2009},  // 2.01 * 1000 is 2009.9999999999998 in doubles
      {1445068, 32767},                 // the longest file the busy counter holds
      {1445113, 32767},                 // 32768 ms would overflow it: clamped
  };
  for (const Case& c : cases) {
    SoundEntry entry{PutFile("\\sound\\die.wav", c.bytes), 5};
    MeasureSound(t.g, entry);
    EXPECT_EQ(entry.durationMs, c.expectedMs) << c.bytes << " bytes";
  }
}

TEST_F(SoundTest, MeasuringAMissingFileGivesZeroAndAnEmptyPathKeepsTheOldValue) {
  SoundEntry missing{"/game/sound/nothing.wav", 700};
  MeasureSound(t.g, missing);
  EXPECT_EQ(missing.durationMs, 0);
  EXPECT_EQ(missing.path, "/game/sound/nothing.wav") << "the path is kept; playing it fails silently";

  // An empty path leaves the measurement alone, so the 700 set here survives.
  SoundEntry empty{"", 700};
  MeasureSound(t.g, empty);
  EXPECT_EQ(empty.durationMs, 700);
}

TEST_F(SoundTest, CountdownSubtracts50OnlyWhileBusy) {
  // Each countdown is one 50 ms tick. 1 drops past zero to -49 rather than stopping at 0, and zero
  // or negative values are left as they are.
  const std::pair<std::int16_t, std::int16_t> cases[] = {{1, -49}, {50, 0}, {1000, 950}, {0, 0}, {-30, -30}};
  for (const auto& [before, after] : cases) {
    t.g.sound.soundBusyMs = before;
    SoundBusyCountdown(t.g);
    EXPECT_EQ(t.g.sound.soundBusyMs, after) << "from " << before;
  }
}

// die.wav (id 58) at 44100 bytes lasts 1000 ms, which is 20 countdowns of 50. The gate stays shut
// on the play's own tick and the next 19, and opens on the 20th. Id 56 has no file, yet its path
// still reaches the services.
TEST_F(SoundTest, ASecondSoundClosesTheGateForThatTickAnd19More) {
  PutFile("\\sound\\die.wav", 44100);
  LoadSounds(t.g);
  ASSERT_TRUE(PlaySoundId(t.g, 58, false));
  EXPECT_EQ(t.g.sound.soundBusyMs, 1000);
  EXPECT_FALSE(PlaySoundId(t.g, 56, false)) << "same tick";
  for (int tick = 1; tick <= 19; ++tick) {
    SoundBusyCountdown(t.g);
    EXPECT_FALSE(PlaySoundId(t.g, 56, false)) << "tick " << tick;
  }
  SoundBusyCountdown(t.g);
  EXPECT_EQ(t.g.sound.soundBusyMs, 0);
  EXPECT_TRUE(PlaySoundId(t.g, 56, false)) << "the 20th tick opens the gate";
  EXPECT_EQ(t.services.played, (std::vector<std::string>{"/game/sound/die.wav", "/game/sound/gotthem.wav"}));
}

TEST_F(SoundTest, GateRefusesUnforcedOffersDuringChatterAndAnyOfferWhileBusy) {
  struct Case {
    bool chatterActive;
    bool force;
    std::int16_t busyMs;
    bool accepted;
  };
  // The cases fit this rule: accepted only when busy is 0 or less, and either no chatter is active
  // or the offer is forced. A negative busy value under chatter is still refused, and a forced
  // offer is still refused while busy is 1.
  const Case cases[] = {
      {true, false, 0, false}, {true, false, -49, false}, {true, true, 0, true},
      {true, true, 1, false},  {false, false, 1, false},  {false, false, 0, true},
      {true, 1, -10, true},  // any non-zero force counts
  };
  for (const Case& c : cases) {
    t.services.played.clear();
    log.offers.clear();
    t.g.chatter.active = c.chatterActive;
    t.g.sound.soundBusyMs = c.busyMs;
    // Re-set every case, since an accepted play earlier in the loop must not change what this one
    // reads.
    Entry(57) = {"/game/sound/shootthem.wav", 1500};
    const bool result = PlaySoundId(t.g, 57, c.force);
    const std::string which = "active " + std::to_string(c.chatterActive) + ", force " +
                              std::to_string(c.force) + ", busy " + std::to_string(c.busyMs);
    EXPECT_EQ(result, c.accepted) << which;
    EXPECT_EQ(t.g.sound.soundBusyMs, c.accepted ? 1500 : c.busyMs) << which;
    EXPECT_EQ(t.services.played.size(), c.accepted ? 1u : 0u) << which;
    ASSERT_EQ(log.offers.size(), 1u) << which;
    EXPECT_EQ(log.offers[0].accepted, c.accepted) << which;
    EXPECT_EQ(log.offers[0].forced, c.force) << which;
  }
}

// An empty path plays nothing but still counts as accepted, and it sets the busy counter to the
// entry's duration (0 for id 7, 2009 for id 55).
TEST_F(SoundTest, AnEmptyPathIsAcceptedSilentlyWithItsDuration) {
  Entry(7).durationMs = 0;
  EXPECT_TRUE(PlaySoundId(t.g, 7, false));
  EXPECT_EQ(t.g.sound.soundBusyMs, 0);
  Entry(55) = {"", 2009};
  EXPECT_TRUE(PlaySoundId(t.g, 55, false));
  EXPECT_EQ(t.g.sound.soundBusyMs, 2009);
  EXPECT_TRUE(t.services.played.empty());
}

TEST_F(SoundTest, IdsOutsideTheCatalogueAreRefused) {
  // Refused even when forced, and the busy counter stays untouched.
  for (int id : {0, -1, 63, 1000}) {
    EXPECT_FALSE(PlaySoundId(t.g, id, true)) << id;
  }
  EXPECT_EQ(t.g.sound.soundBusyMs, 0);
}

TEST_F(SoundTest, LoadSoundsFillsTheThirtySixCataloguePaths) {
  t.g.w.levelNumber = 1;
  LoadSounds(t.g);
  int filled = 0;
  for (int id = 1; id <= kSoundIds; ++id) filled += Entry(id).path.empty() ? 0 : 1;
  EXPECT_EQ(filled, 36);
  // Samples the edges of the conversation groups, the empty ids between them, and the named sounds
  // from 52 to 62.
  const std::pair<int, const char*> cases[] = {
      {1, "/game/sound/conversation/1/1.wav"},
      {4, "/game/sound/conversation/1/4.wav"},
      {5, ""},
      {15, "/game/sound/conversation/2/5.wav"},
      {36, "/game/sound/conversation/4/6.wav"},
      {37, ""},
      {45, "/game/sound/conversation/5/5.wav"},
      {46, ""},
      {51, ""},
      {52, "/game/sound/argh1.wav"},
      {55, "/game/sound/everseenlevel2.wav"},
      {62, "/game/sound/ihaveawifeandchildren.wav"},
  };
  for (const auto& [id, path] : cases) EXPECT_EQ(Entry(id).path, path) << "id " << id;
}

// At level 1, everseenlevel2.wav (88641 bytes) measures 2009 ms. From level 2 on, its path is
// cleared but that duration stays, so playing id 55 shuts the gate for 2009 ms without a sound.
TEST_F(SoundTest, EverSeenLevel2GoesSilentFromLevel2OnButKeepsItsTime) {
  PutFile("\\sound\\everseenlevel2.wav", 88641);
  PutFile("\\sound\\die.wav", 44100);
  t.g.w.levelNumber = 1;
  LoadSounds(t.g);
  EXPECT_EQ(Entry(55).durationMs, 2009);
  EXPECT_EQ(Entry(58).durationMs, 1000);
  EXPECT_EQ(Entry(59).durationMs, 0) << "a missing file measures 0 and the level goes on";

  for (std::int16_t level : {2, 3, 7}) {
    t.g.w.levelNumber = level;
    LoadSounds(t.g);
    EXPECT_EQ(Entry(55).path, "") << "level " << level;
    EXPECT_EQ(Entry(55).durationMs, 2009) << "level " << level;
  }
  t.g.sound.soundBusyMs = 0;
  EXPECT_TRUE(PlaySoundId(t.g, 55, false));
  EXPECT_EQ(t.g.sound.soundBusyMs, 2009);
  EXPECT_TRUE(t.services.played.empty());
}

TEST_F(SoundTest, TheGameStartLoadsTheChatterAndEachLevelStartRefillsTheCatalogue) {
  PutFile("\\sound\\everseenlevel2.wav", 88641);
  // Two empty levels plus an exclusion list; Start must copy that list into the chatter.
  t.SetDataFile(test::DataFileBuilder().Level({}).Level({}).Exclusions({3, 23100}).Build());
  t.rng.SetFallback(0.5);
  t.Start();
  EXPECT_EQ(t.g.chatter.exclusionList, (std::vector<std::int32_t>{3, 23100}));
  EXPECT_EQ(t.g.chatter.choiceCounts, kChatterChoiceCounts);
  EXPECT_EQ(Entry(55).path, "/game/sound/everseenlevel2.wav");
  EXPECT_EQ(Entry(55).durationMs, 2009);

  t.g.sound.soundBusyMs = 1;
  t.Ticks(1);
  // One tick runs the countdown: 1 - 50 = -49.
  EXPECT_EQ(t.g.sound.soundBusyMs, -49) << "the tick counts the gate down";

  t.g.w.levelNumber = 2;
  StartLevel(t.g);
  EXPECT_EQ(Entry(55).path, "");
  EXPECT_EQ(Entry(55).durationMs, 2009);
}

TEST(Playlist, EntriesSkipCommentsAndBlanksAndResolveAgainstThePlaylistsFolder) {
  using Entries = std::vector<std::string>;
  // Lines starting with '#' and blank lines are dropped, and entries are trimmed. A leading UTF-8
  // byte order mark is stripped and backslashes become slashes. Relative entries are joined to the
  // folder, while a leading '/' or a drive letter keeps an entry as it is.
  const std::pair<const char*, Entries> cases[] = {
      {"#EXTM3U\r\n#EXTINF:123,Piece\r\na.ogg\r\n\r\n  b.ogg  \n", {"/g/music/a.ogg", "/g/music/b.ogg"}},
      {"sub\\c.ogg\nsub/d.ogg", {"/g/music/sub/c.ogg", "/g/music/sub/d.ogg"}},
      {"/abs/e.ogg\nC:\\Music\\f.ogg\n", {"/abs/e.ogg", "C:/Music/f.ogg"}},
      {"\xEF\xBB\xBFg.ogg\n", {"/g/music/g.ogg"}},
      {"", {}},
      {"# only a comment", {}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(PlaylistEntries(text, "/g/music"), expected) << text;
  }
}

}  // namespace
}  // namespace lv
