#pragma once
// The player's settings: what each holds, its range and its default, and how each is read from the
// text of the settings file and written back. With no file every value is its default, and the
// game plays exactly as it always has. The file itself is read and written by
// platform/settings_file.h; here are only the values, so that the rules can be tested without Qt.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/controls.h"

namespace lv {

inline constexpr int kMaxRecentAddresses = 8;
inline constexpr std::size_t kLongestAddress = 253;  // a host name's longest

struct Settings {
  // Volumes, 0 to 100 of the mixer's full level. The music has always played at half of it.
  int effectsVolume = 100;  // the battle's shouts: cries, taunts, remarks on a kill
  int radioVolume = 100;    // the radio conversation and the base's call before level 2
  int musicVolume = 50;
  bool muteWhenInactive = false;  // silence while another window has the focus
  bool fullScreen = true;
  int windowWidth = 1280;  // logical pixels; used when not full screen
  int windowHeight = 720;
  bool subtitles = false;
  // The game's key codes of the four keys that can be changed; by default the game's own.
  int keyLeft = kKeyLeft;
  int keyRight = kKeyRight;
  int keyFire = kKeyEnter;
  int keyPause = kKeyP;
  std::vector<std::string> recentAddresses;  // the join window's, newest first
  // A game over the internet (docs/network.md): "name" or "name:port" (3478 by default); empty for
  // none. The TURN password is no setting: it is kept in a file of its own (platform/settings_file.h).
  std::string stunServer;
  std::string turnServer;
  std::string turnUser;

  bool operator==(const Settings&) const = default;
};

// The ranges, in one place: the settings box offers these and the reader refuses anything else.
inline constexpr int kMinWindowWidth = 640, kMaxWindowWidth = 7680;
inline constexpr int kMinWindowHeight = 480, kMaxWindowHeight = 4320;

// The keys of the file, in the order they are written (docs/settings.md).
inline constexpr std::string_view kSettingKeys[] = {"sound/effects",
                                                    "sound/radio",
                                                    "sound/music",
                                                    "sound/mute_when_inactive",
                                                    "display/full_screen",
                                                    "display/window_width",
                                                    "display/window_height",
                                                    "display/subtitles",
                                                    "keys/left",
                                                    "keys/right",
                                                    "keys/fire",
                                                    "keys/pause",
                                                    "network/recent_addresses",
                                                    "network/stun_server",
                                                    "network/turn_server",
                                                    "network/turn_user"};

// Reads every value through `lookup` (the file's text of a key; nothing when the key is absent).
// A value that is out of its range or of the wrong kind gives that value's default, and
// `complain` gets one line that names the key, what was there and what is used instead. Keys that
// clash (two actions on one key) all go back to their defaults.
using SettingLookup = std::function<std::optional<std::string>(std::string_view key)>;
using SettingComplaint = std::function<void(const std::string& line)>;
Settings ReadSettings(const SettingLookup& lookup, const SettingComplaint& complain);

// Every key with its text, in the order of kSettingKeys.
std::vector<std::pair<std::string, std::string>> WriteSettings(const Settings& s);

// The four keys that can be changed, by what they do.
enum class GameAction { Left, Right, Fire, Pause };
inline constexpr GameAction kGameActions[] = {GameAction::Left, GameAction::Right, GameAction::Fire,
                                              GameAction::Pause};
int& KeyOf(Settings& s, GameAction action);
int KeyOf(const Settings& s, GameAction action);
const char* ActionName(GameAction action);  // "Left", "Fire", ...

// A key's name as the settings file and the box write it ("Left", "Enter", "A", "7"); empty for a
// code that cannot be bound. Esc is never bound: it always quits.
std::string KeyName(int code);
std::optional<int> KeyFromName(std::string_view name);

// The action already on `code`, other than `except`; none when the key is free.
std::optional<GameAction> KeyClash(const Settings& s, int code, GameAction except);

// The code the game's KeyDown gets for a key pressed: a bound key gives its action's code, a key
// that does an action only by default and is bound elsewhere now gives 0, every other key its own.
int TranslateGameKey(const Settings& s, int code);

// A host address worth remembering: a name or an IPv4 or IPv6 address, no blanks, not too long.
bool IsRememberableAddress(std::string_view text);
// `address` first, then the others without it, at most kMaxRecentAddresses.
std::vector<std::string> WithRecentAddress(std::vector<std::string> recent, const std::string& address);

// The text of a settings file does at least look like an INI file: blank lines, comments,
// "[section]" and "key=value" lines, no NUL bytes.
bool LooksLikeIni(std::string_view text);

}  // namespace lv
