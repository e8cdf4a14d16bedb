/*
 * Turns the settings file's key texts into a Settings value and back. ReadSettings asks the lookup
 * for each key once, through a Reader that parses the text, checks its range and reports a refusal
 * through the complaint callback. A bad value leaves the field at its default, and clashing keys
 * reset all four bindings. The key-name, key-clash and address helpers here are shared with the
 * settings box and the join window.
 */
#include "title/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace lv {
namespace {

// The game's key codes (game/controls.h) with their names. Letters and digits are named by
// themselves.
struct NamedKey {
  // The game's key code, which is what Settings' key fields hold.
  int code;
  const char* name;
};
constexpr NamedKey kNamedKeys[] = {
    {13, "Enter"}, {32, "Space"}, {37, "Left"}, {38, "Up"}, {39, "Right"}, {40, "Down"},
};

std::string Quoted(std::string_view text) {
  // Enough of a hostile value to recognise it, on one line.
  std::string shown;
  // At most 40 bytes. Each byte outside printable ASCII becomes '?', so one line cannot be broken
  // by a newline or an escape sequence in the file.
  for (const char c : text.substr(0, 40)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  // Example: a 50-byte value shows its first 40 bytes followed by "...".
  if (text.size() > 40) shown += "...";
  return "\"" + shown + "\"";
}

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const char* end = text.data() + text.size();
  // from_chars takes no leading blanks or '+'. A number too big for an int gives an error instead
  // of a value.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // "12px" stops before "px", so it fails. "-5" for the range 0 to 100 parses but is below low, so
  // it fails too.
  if (text.empty() || error != std::errc() || stop != end || value < low || value > high) return std::nullopt;
  return value;
}

// Only these exact lower-case words count. "True" or "1" is refused.
std::optional<bool> TrueOrFalse(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

// Reads one value; on anything but a value of its kind, says so and leaves the default.
class Reader {
 public:
  // Holds references to both callbacks, so a Reader must not outlive them. ReadSettings keeps it
  // on its stack.
  Reader(const SettingLookup& lookup, const SettingComplaint& complain)
      : lookup_(lookup), complain_(complain) {}

  void Number(std::string_view key, int& value, int low, int high) {
    const auto text = lookup_(key);
    // An absent key is no error: the field keeps its default and there is no complaint.
    if (!text) return;
    if (const auto read = WholeNumber(*text, low, high)) {
      value = *read;
    } else {
      // Each field is read once, before anything sets it, so the value given as "using" is the
      // default. Example: sound/music: "loud" is not a whole number from 0 to 100; using 50.
      Refuse(key, *text, "a whole number from " + std::to_string(low) + " to " + std::to_string(high),
             std::to_string(value));
    }
  }
  void Flag(std::string_view key, bool& value) {
    const auto text = lookup_(key);
    if (!text) return;
    if (const auto read = TrueOrFalse(*text)) {
      value = *read;
    } else {
      Refuse(key, *text, "true or false", value ? "true" : "false");
    }
  }
  void Key(std::string_view key, int& value) {
    const auto text = lookup_(key);
    if (!text) return;
    // A lower-case letter is accepted and stored as the upper-case code.
    if (const auto read = KeyFromName(*text)) {
      value = *read;
    } else {
      Refuse(key, *text, "a key name (a letter, a digit, Left, Right, Up, Down, Enter or Space)",
             KeyName(value));
    }
  }
  void Addresses(std::string_view key, std::vector<std::string>& value) {
    const auto text = lookup_(key);
    if (!text) return;
    std::vector<std::string> read;
    bool refused = false;
    std::size_t start = 0;
    // Splits on single spaces. Runs of spaces give empty pieces, which are skipped.
    while (start < text->size()) {
      const std::size_t blank = text->find(' ', start);
      const std::size_t end = blank == std::string::npos ? text->size() : blank;
      const std::string_view one = std::string_view(*text).substr(start, end - start);
      start = end + 1;
      if (one.empty()) continue;
      // A bad piece, or any piece once eight addresses are kept, is dropped but the reading goes
      // on. The good addresses before and after it are still kept.
      if (!IsRememberableAddress(one) || read.size() == kMaxRecentAddresses) {
        refused = true;
        continue;
      }
      // A repeated address is skipped silently and does not count toward the limit. Example: "a b
      // a c" gives a, b, c with no complaint.
      if (std::find(read.begin(), read.end(), one) == read.end()) read.emplace_back(one);
    }
    if (refused) {
      complain_(std::string(key) + ": " + Quoted(*text) + " holds more than " +
                std::to_string(kMaxRecentAddresses) +
                " addresses or something that is no address; keeping the addresses among it");
    }
    // Replaces the list even after a refusal, so only the addresses that passed are kept.
    value = std::move(read);
  }
  // A server's name or address with an optional port, or a user name: no blanks, not too long.
  void Word(std::string_view key, std::string& value) {
    const auto text = lookup_(key);
    if (!text) return;
    // The extra 6 leaves room for a colon and a five-digit port after a host name of the longest
    // length.
    const bool plain = text->size() <= kLongestAddress + 6 &&
                       std::none_of(text->begin(), text->end(), [](char c) { return c <= ' ' || c == 0x7f; });
    if (!plain) {
      Refuse(key, *text, "a name without blanks", "none");
      return;
    }
    // An empty text passes the check and sets the setting to none.
    value = *text;
  }
  void Complain(const std::string& line) { complain_(line); }

 private:
  void Refuse(std::string_view key, std::string_view text, const std::string& wanted,
              const std::string& used) {
    complain_(std::string(key) + ": " + Quoted(text) + " is not " + wanted + "; using " + used);
  }
  const SettingLookup& lookup_;
  const SettingComplaint& complain_;
};

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}  // namespace

Settings ReadSettings(const SettingLookup& lookup, const SettingComplaint& complain) {
  Settings s;
  Reader read(lookup, complain);
  read.Number("sound/effects", s.effectsVolume, 0, 100);
  read.Number("sound/radio", s.radioVolume, 0, 100);
  read.Number("sound/music", s.musicVolume, 0, 100);
  read.Flag("sound/mute_when_inactive", s.muteWhenInactive);
  read.Flag("display/full_screen", s.fullScreen);
  read.Number("display/window_width", s.windowWidth, kMinWindowWidth, kMaxWindowWidth);
  read.Number("display/window_height", s.windowHeight, kMinWindowHeight, kMaxWindowHeight);
  read.Flag("display/subtitles", s.subtitles);
  read.Key("keys/left", s.keyLeft);
  read.Key("keys/right", s.keyRight);
  read.Key("keys/fire", s.keyFire);
  read.Key("keys/pause", s.keyPause);
  read.Addresses("network/recent_addresses", s.recentAddresses);
  read.Word("network/stun_server", s.stunServer);
  read.Word("network/turn_server", s.turnServer);
  read.Word("network/turn_user", s.turnUser);
  // Checks every action after all keys are read, so a clash between any two of them is found.
  for (const GameAction action : kGameActions) {
    if (KeyClash(s, KeyOf(s, action), action)) {
      const Settings defaults;
      // Resets all four keys, not only the two that clash. The break keeps it to one complaint.
      for (const GameAction a : kGameActions) KeyOf(s, a) = KeyOf(defaults, a);
      read.Complain("keys: one key does two things; using the keys Left, Right, Enter and P");
      break;
    }
  }
  return s;
}

std::vector<std::pair<std::string, std::string>> WriteSettings(const Settings& s) {
  auto flag = [](bool b) { return std::string(b ? "true" : "false"); };
  return {
      {"sound/effects", std::to_string(s.effectsVolume)},
      {"sound/radio", std::to_string(s.radioVolume)},
      {"sound/music", std::to_string(s.musicVolume)},
      {"sound/mute_when_inactive", flag(s.muteWhenInactive)},
      {"display/full_screen", flag(s.fullScreen)},
      {"display/window_width", std::to_string(s.windowWidth)},
      {"display/window_height", std::to_string(s.windowHeight)},
      {"display/subtitles", flag(s.subtitles)},
      {"keys/left", KeyName(s.keyLeft)},
      {"keys/right", KeyName(s.keyRight)},
      {"keys/fire", KeyName(s.keyFire)},
      {"keys/pause", KeyName(s.keyPause)},
      {"network/recent_addresses", Joined(s.recentAddresses)},
      {"network/stun_server", s.stunServer},
      {"network/turn_server", s.turnServer},
      {"network/turn_user", s.turnUser},
  };
}

int& KeyOf(Settings& s, GameAction action) {
  switch (action) {
    case GameAction::Left:
      return s.keyLeft;
    case GameAction::Right:
      return s.keyRight;
    case GameAction::Fire:
      return s.keyFire;
    case GameAction::Pause:
      break;
  }
  // Pause leaves the switch and returns here, so every path returns a reference.
  return s.keyPause;
}

// Both overloads use the same switch, so they always agree on which field belongs to an action.
int KeyOf(const Settings& s, GameAction action) { return KeyOf(const_cast<Settings&>(s), action); }

const char* ActionName(GameAction action) {
  switch (action) {
    case GameAction::Left:
      return "Left";
    case GameAction::Right:
      return "Right";
    case GameAction::Fire:
      return "Fire";
    case GameAction::Pause:
      break;
  }
  return "Pause";
}

std::string KeyName(int code) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.code == code) return key.name;
  }
  // Only upper-case letters and digits have names. Any other code gives an empty name, which
  // KeyFromName refuses.
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9'))
    return std::string(1, static_cast<char>(code));
  return {};
}

std::optional<int> KeyFromName(std::string_view name) {
  for (const NamedKey& key : kNamedKeys) {
    if (name == key.name) return key.code;
  }
  if (name.size() == 1) {
    const char c = name[0];
    // Example: "q" gives the code of 'Q', the same as "Q" does, so KeyName writes it back in upper
    // case.
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return c;
  }
  return std::nullopt;
}

std::optional<GameAction> KeyClash(const Settings& s, int code, GameAction except) {
  for (const GameAction action : kGameActions) {
    // The first match in kGameActions order is returned: Left, Right, Fire, then Pause.
    if (action != except && KeyOf(s, action) == code) return action;
  }
  return std::nullopt;
}

int TranslateGameKey(const Settings& s, int code) {
  const Settings defaults;
  for (const GameAction action : kGameActions) {
    // A bound key gives the default code of its action, so the game still sees the keys it has
    // always handled.
    if (KeyOf(s, action) == code) return KeyOf(defaults, action);
  }
  for (const GameAction action : kGameActions) {
    // Example: with Left moved to A, the old default Left code is no longer bound, so it gives 0
    // and does nothing.
    if (KeyOf(defaults, action) == code) return 0;  // its action has a key of its own now
  }
  return code;
}

bool IsRememberableAddress(std::string_view text) {
  if (text.empty() || text.size() > kLongestAddress) return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    // Letters, digits, dots, colons and hyphens cover names and IPv4 and IPv6 addresses. Brackets,
    // '%' and '_' are also allowed. Any blank fails.
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' ||
           c == ':' || c == '-' || c == '[' || c == ']' || c == '%' || c == '_';
  });
}

std::vector<std::string> WithRecentAddress(std::vector<std::string> recent, const std::string& address) {
  // An address that would be refused on reading is not added, and the list comes back unchanged.
  if (!IsRememberableAddress(address)) return recent;
  // Removes the older copy before putting it first. Example: [b, a] with "a" gives [a, b].
  recent.erase(std::remove(recent.begin(), recent.end(), address), recent.end());
  recent.insert(recent.begin(), address);
  // The oldest addresses are cut from the end so that at most eight remain.
  if (recent.size() > kMaxRecentAddresses) recent.resize(kMaxRecentAddresses);
  return recent;
}

bool LooksLikeIni(std::string_view text) {
  if (text.find('\0') != std::string_view::npos) return false;
  std::size_t start = 0;
  // Uses <= so the text after the last line feed is still checked. Empty text gives one empty line
  // and counts as INI.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    // Trailing CR is removed too, so files with CRLF line ends pass.
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
      line.remove_suffix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') continue;
    // A line needs an '=' that is not its first character. "=x" and bare words both fail.
    if (line.find('=') != std::string_view::npos && line.front() != '=') continue;
    return false;
  }
  return true;
}

}  // namespace lv
