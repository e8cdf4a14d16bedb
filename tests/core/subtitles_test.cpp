// The subtitle table as the build writes it, and the track that follows the one effects channel.

#include "base/data_folder.h"
#include "sound/subtitles.h"

#include <gtest/gtest.h>

#include "game/subtitled_audio.h"
#include "headless/headless.h"

namespace lv::test {
namespace {

TEST(subtitleTable, ReadsItsLinesAndSkipsWhatIsNotOne) {
  const SubtitleTable table = ReadSubtitleTable(
      "# made by make_subtitles.sh\n"
      "conversation/1/1.wav\tBase\tBase to all wings.\r\n"
      "argh1.wav\tYou\t\n"  // wordless
      "\n"
      "no tabs at all\n"
      "only\tone tab\n"
      "../../etc/passwd\tX\tescapes the folder\n"
      "/abs.wav\tX\tabsolute\n"
      "c:\\x.wav\tX\tbackslash\n"
      "four\tfields\tare\ttoo many\n"
      "die.wav\tYou\tDie!");
  ASSERT_EQ(table.size(), 3u);
  EXPECT_EQ(table.at("conversation/1/1.wav").speaker, "Base");
  EXPECT_EQ(table.at("conversation/1/1.wav").text, "Base to all wings.");
  EXPECT_EQ(table.at("argh1.wav").text, "");
  EXPECT_EQ(table.at("die.wav").text, "Die!");
}

TEST(subtitleTable, ALineShowsWhileItsSoundPlaysAndANewStartReplacesIt) {
  SubtitleTrack track(ReadSubtitleTable("a.wav\tBase\tHello.\nb.wav\tYou\tDie!\nw.wav\tYou\t\n"));
  EXPECT_FALSE(track.At(0));
  track.Started("a.wav", 1000, 500);
  ASSERT_TRUE(track.At(1000));
  EXPECT_EQ(track.At(1499)->text, "Hello.");
  EXPECT_FALSE(track.At(1500));  // over with its sound
  track.Started("a.wav", 2000, 500);
  track.Started("b.wav", 2100, 300);  // cuts the line before, as the channel cuts its sound
  EXPECT_EQ(track.At(2200)->speaker, "You");
  track.Started("w.wav", 2300, 1000);  // wordless: nothing, and the line before is gone
  EXPECT_FALSE(track.At(2350));
  track.Started("unknown.wav", 3000, 1000);  // not in the table: nothing
  EXPECT_FALSE(track.At(3001));
}

TEST(subtitleTable, TheChannelSubtitlesWhatItPlaysByItsPathUnderSound) {
  HeadlessServices speakers;
  std::int64_t now = 0;
  SubtitledAudio audio(&speakers,
                       SubtitleTrack(ReadSubtitleTable("conversation/2/1.wav\tLeader\tCopy, base.\n")),
                       "/opt/lv/", [&now] { return now; });
  audio.PlayAsync(InDataFolder("/opt/lv/", data_folder::kConversations / "2" / "1.wav"));
  EXPECT_EQ(speakers.played.size(), 1u);
  // No such file to measure: the line goes with the next look.
  EXPECT_EQ(audio.Line(), "");
  EXPECT_EQ(PathUnderSound("/opt/lv", "/opt/lv/sound/conversation/2/1.wav"), "conversation/2/1.wav");
  EXPECT_EQ(PathUnderSound("/opt/lv", "/elsewhere/sound/die.wav"), "");
  EXPECT_TRUE(IsRadioSound("/opt/lv/sound/conversation/2/1.wav"));
  EXPECT_TRUE(IsRadioSound("/opt/lv/sound/calls/1.wav"));
  EXPECT_FALSE(IsRadioSound("/opt/lv/sound/die.wav"));
}

}  // namespace
}  // namespace lv::test
