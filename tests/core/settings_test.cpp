// The settings' values as read from the file's text: every hostile or out-of-range value gives its
// default and one line naming the key; the keys translate as the player set them.

#include "title/settings.h"

#include <gtest/gtest.h>

#include <map>

#include "game/controls.h"

namespace lv::test {
namespace {

// Holds the parsed settings together with every complaint line ReadSettings reported.
struct Read {
  Settings settings;
  std::vector<std::string> complaints;
};

// ReadSettings asks for each key through the lookup; a missing key gives nullopt, which reads as
// the default without a complaint. std::less<> lets find take the string_view key without building
// a string.
Read ReadFrom(const std::map<std::string, std::string, std::less<>>& file) {
  Read r;
  r.settings = ReadSettings(
      [&file](std::string_view key) -> std::optional<std::string> {
        const auto found = file.find(key);
        if (found == file.end()) return std::nullopt;
        return found->second;
      },
      [&r](const std::string& line) { r.complaints.push_back(line); });
  return r;
}

TEST(settingsValues, NoFileGivesTodaysGameInSilence) {
  const Read r = ReadFrom({});
  EXPECT_TRUE(r.complaints.empty());
  const Settings d;
  EXPECT_EQ(r.settings, d);
  EXPECT_EQ(d.musicVolume, 50);  // the music has always played at half the mixer's level
  EXPECT_TRUE(d.fullScreen);
  EXPECT_FALSE(d.subtitles);
  EXPECT_FALSE(d.muteWhenInactive);
  EXPECT_EQ(d.keyLeft, kKeyLeft);
  EXPECT_EQ(d.keyRight, kKeyRight);
  EXPECT_EQ(d.keyFire, kKeyEnter);
  EXPECT_EQ(d.keyPause, kKeyP);
}

struct HostileCase {
  const char* key;
  const char* value;
};

// Each case sets one key. It must give exactly one complaint line, which names that key and
// contains no newline.
TEST(settingsValues, EachHostileOrOutOfRangeValueGivesItsDefaultAndOneLineNamingTheKey) {
  const HostileCase cases[] = {
      {"sound/effects", "101"},
      {"sound/effects", "-1"},
      {"sound/radio", "loud"},
      {"sound/music", ""},
      {"sound/music", "50.5"},
      {"sound/music", "99999999999999999999"},
      {"sound/music", "(a QStringList)"},
      {"sound/mute_when_inactive", "yes"},
      {"display/full_screen", "1"},
      {"display/window_width", "639"},
      {"display/window_width", "7681"},
      {"display/window_height", "0x300"},
      {"display/subtitles", "TRUE "},
      {"keys/left", "Escape"},
      {"keys/fire", "F1"},
      {"keys/pause", "PP"},
      {"keys/right", ""},
      {"network/recent_addresses", "192.0.2.1 $(rm -rf ~)"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value);
    const Read r = ReadFrom({{c.key, c.value}});
    ASSERT_EQ(r.complaints.size(), 1u);
    EXPECT_NE(r.complaints[0].find(c.key), std::string::npos) << r.complaints[0];
    EXPECT_EQ(r.complaints[0].find('\n'), std::string::npos);
    // The recent-address list keeps the good entries of a bad value, so this case is not held to
    // the default settings.
    if (std::string(c.key) != "network/recent_addresses") {
      EXPECT_EQ(r.settings, Settings{});
    }
  }
}

// Every setting differs from its default, so a value that fails to round-trip shows up.
// WriteSettings must write each key in kSettingKeys.
TEST(settingsValues, GoodValuesAreTakenAndWrittenBackTheSame) {
  Settings s;
  s.effectsVolume = 0;
  s.radioVolume = 35;
  s.musicVolume = 100;
  s.muteWhenInactive = true;
  s.fullScreen = false;
  s.windowWidth = 1280;
  s.windowHeight = 720;
  s.subtitles = true;
  s.keyLeft = 'A';
  s.keyRight = 'D';
  s.keyFire = kKeySpace;
  s.keyPause = '7';
  s.recentAddresses = {"192.0.2.7", "2001:db8::1", "host.example"};
  std::map<std::string, std::string, std::less<>> file;
  for (const auto& [key, value] : WriteSettings(s)) file[key] = value;
  EXPECT_EQ(file.size(), std::size(kSettingKeys));
  const Read r = ReadFrom(file);
  EXPECT_TRUE(r.complaints.empty());
  EXPECT_EQ(r.settings, s);
}

TEST(settingsValues, KeysThatClashAllGoBackToTheirDefaults) {
  // A clash gives one complaint, and every key, not only the clashing ones, goes back to its
  // default.
  const Read r = ReadFrom({{"keys/left", "A"}, {"keys/fire", "A"}});
  ASSERT_EQ(r.complaints.size(), 1u);
  EXPECT_EQ(r.settings, Settings{});
  // A default key taken by another action clashes as well.
  EXPECT_EQ(ReadFrom({{"keys/pause", "Left"}}).settings, Settings{});
}

TEST(settingsValues, RecentAddressesKeepTheGoodOnesNewestFirstAndAtMostEight) {
  const Read r = ReadFrom({{"network/recent_addresses", "192.0.2.1  ::1 192.0.2.1 bad/addr"}});
  EXPECT_EQ(r.settings.recentAddresses, (std::vector<std::string>{"192.0.2.1", "::1"}));
  EXPECT_EQ(r.complaints.size(), 1u);

  std::vector<std::string> recent;
  // After 1 through 10 the list is capped at the newest eight, 10 down to 3. Adding 5 again moves
  // it to the front ahead of 10 instead of adding a duplicate.
  for (int i = 1; i <= 10; ++i) recent = WithRecentAddress(recent, "192.0.2." + std::to_string(i));
  recent = WithRecentAddress(recent, "192.0.2.5");
  ASSERT_EQ(recent.size(), static_cast<std::size_t>(kMaxRecentAddresses));
  EXPECT_EQ(recent[0], "192.0.2.5");
  EXPECT_EQ(recent[1], "192.0.2.10");
  EXPECT_EQ(WithRecentAddress(recent, "not an address"), recent);
}

// A remapped key translates to its action's default key code, and the action's old key translates
// to 0. Keys no action uses pass through unchanged.
TEST(settingsValues, ARemappedKeyDrivesItsActionAndItsOldKeyNoLonger) {
  Settings s;
  s.keyLeft = 'A';
  s.keyPause = kKeySpace;
  EXPECT_EQ(TranslateGameKey(s, 'A'), kKeyLeft);
  EXPECT_EQ(TranslateGameKey(s, kKeyLeft), 0);
  EXPECT_EQ(TranslateGameKey(s, kKeySpace), kKeyP);
  EXPECT_EQ(TranslateGameKey(s, kKeyP), 0);
  EXPECT_EQ(TranslateGameKey(s, kKeyRight), kKeyRight);
  EXPECT_EQ(TranslateGameKey(s, kKeyEsc), kKeyEsc);  // Esc always quits
  s.keyLeft = kKeyRight;
  s.keyRight = kKeyLeft;  // swapped
  EXPECT_EQ(TranslateGameKey(s, kKeyRight), kKeyLeft);
  EXPECT_EQ(TranslateGameKey(s, kKeyLeft), kKeyRight);
  EXPECT_EQ(TranslateGameKey(Settings{}, 'Q'), 'Q');  // the cheats' letters go on as they are
}

TEST(settingsValues, OnlyTextShapedLikeIniIsReadAsIni) {
  // Empty text, and text with ; or # comments, section headers, key = value lines and CRLF
  // endings, are all accepted.
  EXPECT_TRUE(LooksLikeIni(""));
  EXPECT_TRUE(LooksLikeIni("; comment\n[sound]\r\nmusic = 30\n\n# more\n"));
  EXPECT_FALSE(LooksLikeIni("just some words\n"));
  // The length 16 keeps the trailing NUL byte in the view; a NUL anywhere makes the text not INI.
  EXPECT_FALSE(LooksLikeIni(std::string_view("[sound]\nmusic=3\0", 16)));
  // A line with an empty key is rejected.
  EXPECT_FALSE(LooksLikeIni("=5\n"));
  EXPECT_FALSE(LooksLikeIni("\x89PNG\r\n\x1a\n"));
}

}  // namespace
}  // namespace lv::test
