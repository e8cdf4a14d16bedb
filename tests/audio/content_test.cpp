// What the build puts in the program folder for the ears: every catalogue recording, the level 2
// call, the music playlist, and the exclusion list that shapes the radio conversations.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/game.h"
#include "game/game_file.h"
#include "game/services.h"
#include "levels/datafile.h"
#include "platform/audio.h"
#include "sound/catalogue.h"
#include "game/chatter.h"
#include "sound/music.h"

namespace lv {
namespace {

std::string ProgramFolder() {
  const char* folder = std::getenv("LV_PROGRAM_DIR");
  return folder ? folder : ".";
}

std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | b[at + i];
  return value;
}

// The recording at `relative` is a plain 22050 Hz 16-bit mono WAV, so that its size at 44100 bytes
// a second is its length, and fits the gate's 16-bit busy time. Returns its length in seconds.
double ExpectGameRecording(const std::string& relative) {
  const std::string path = ProgramPath(ProgramFolder(), relative);
  const auto bytes = DiskFiles().ReadAll(path);
  if (!bytes || bytes->size() < 44) {
    ADD_FAILURE() << path << " is missing or too short";
    return 0;
  }
  const auto& b = *bytes;
  EXPECT_EQ(std::string(b.begin(), b.begin() + 4) + std::string(b.begin() + 8, b.begin() + 16),
            "RIFFWAVEfmt ")
      << path;
  EXPECT_EQ(Le(b, 20, 2), 1u) << path << ": PCM";
  EXPECT_EQ(Le(b, 22, 2), 1u) << path << ": mono";
  EXPECT_EQ(Le(b, 24, 4), 22050u) << path;
  EXPECT_EQ(Le(b, 34, 2), 16u) << path << ": bits";
  EXPECT_LE(b.size(), 1445068u) << path << ": longer than 32,767 ms";
  EXPECT_GT(b.size(), 4410u) << path << ": shorter than a tenth of a second";
  return static_cast<double>(b.size()) / 44100;
}

TEST(GameContent, EveryCatalogueRecordingIsThereInTheMeasuredFormat) {
  int recordings = 0;
  for (int id = 1; id <= kSoundIds; ++id) {
    const std::string relative = SoundRelativePath(id);
    if (relative.empty()) continue;
    ExpectGameRecording(relative);
    ++recordings;
  }
  EXPECT_EQ(recordings, 36);
  EXPECT_LT(ExpectGameRecording("\\sound\\calls\\1.wav"), 16.0) << "the call ends within its interlude";
}

TEST(GameContent, TheMusicPlaylistHoldsSeveralPlayableTracksOfTenMinutesOrMore) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<Audio> audio = Audio::Open();  // loading music needs an open device
  const std::string playlist = ProgramPath(ProgramFolder(), kMusicPlaylist);
  std::ifstream in(playlist, std::ios::binary);
  ASSERT_TRUE(in) << playlist;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto entries = PlaylistEntries(text, ProgramPath(ProgramFolder(), "\\music"));
  EXPECT_GE(entries.size(), 3u);
  double seconds = 0;
  for (const std::string& entry : entries) {
    Mix_Music* music = Mix_LoadMUS(entry.c_str());
    ASSERT_NE(music, nullptr) << entry << ": " << Mix_GetError();
    const double length = Mix_MusicDuration(music);
    EXPECT_GT(length, 30) << entry;
    seconds += length;
    Mix_FreeMusic(music);
  }
  EXPECT_GE(seconds, 600);
}

// Conversations that can be played from `step` on, after the choices in `pathCode`; fails when a
// reachable step has no allowed line.
int Conversations(const Game& g, int step, std::int32_t pathCode, int prevChoice, std::int32_t weight) {
  if (step == kChatterSteps) return 1;
  int total = 0;
  bool anyAllowed = false;
  for (int c = 1; c <= kChatterChoiceCounts[step]; ++c) {
    const std::int32_t pair = step == 0 ? 0 : (step + 10 * prevChoice + 100 * c) * 100;
    if (!IsChatterAllowed(g, pathCode + c * weight, pair)) continue;
    anyAllowed = true;
    total += Conversations(g, step + 1, pathCode + c * weight, c, weight * 10);
  }
  EXPECT_TRUE(anyAllowed) << "no line allowed at step " << step << " after path " << pathCode;
  return total;
}

TEST(GameContent, TheCampaignsExclusionListLeavesALineAtEveryReachableStep) {
  DiskFiles files;
  Game g;
  g.services.files = &files;
  g.services.programFolder = ProgramFolder();
  ASSERT_TRUE(ReadGameFileHeader(g, "arcade.dat"));
  InitChatter(g);
  ASSERT_FALSE(g.chatter.exclusionList.empty());
  const int conversations = Conversations(g, 0, 0, 0, 1);
  EXPECT_GT(conversations, 1000) << "most of the 3000 stay possible";
  EXPECT_LT(conversations, 3000) << "the list forbids some";
  std::printf("conversations the campaign allows: %d of 3000\n", conversations);
}

}  // namespace
}  // namespace lv
