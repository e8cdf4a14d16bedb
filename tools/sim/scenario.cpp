#include "scenario.h"

#include <algorithm>
#include <filesystem>
#include <limits>

#include "json.h"

namespace lv::sim {

namespace {

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
  throw ScenarioError(where + ": " + what);
}

const Json& Require(const Json& object, const std::string& where, const std::string& name) {
  const auto member = object.find(name);
  if (member == object.end()) Fail(where, "missing \"" + name + "\"");
  return *member;
}

void AllowOnly(const Json& object, const std::string& where, std::initializer_list<const char*> names) {
  for (const auto& member : object.items()) {
    if (std::find(names.begin(), names.end(), member.key()) == names.end()) {
      Fail(where, "unknown field \"" + member.key() + "\"");
    }
  }
}

void ExpectType(const Json& value, const std::string& where, Json::value_t type) {
  if (value.type() != type) {
    Fail(where, std::string("expected ") + JsonTypeName(type) + ", found " + JsonTypeName(value.type()));
  }
}

std::int64_t Integer(const Json& value, const std::string& where, std::int64_t low, std::int64_t high) {
  // The library reads a number written without fraction or exponent as a whole one, unsigned
  // when it is not negative; anything else is a fraction.
  std::optional<std::int64_t> number;
  if (value.is_number_unsigned()) {
    const auto whole = value.get<std::uint64_t>();
    if (whole <= std::uint64_t{std::numeric_limits<std::int64_t>::max()}) number = std::int64_t(whole);
  } else if (value.is_number_integer()) {
    number = value.get<std::int64_t>();
  }
  if (!number || *number < low || *number > high) {
    Fail(where, "expected a whole number from " + std::to_string(low) + " to " + std::to_string(high));
  }
  return *number;
}

// The bytes of a string whose characters all have codes 0 to 255 (JSON escapes such as \u0000
// write any byte); nothing when one has a higher code.
std::optional<std::string> Bytes(const std::string& text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      bytes += static_cast<char>(byte);
    } else if ((byte & 0xFE) == 0xC2 && i + 1 < text.size() && (text[i + 1] & 0xC0) == 0x80) {
      bytes += static_cast<char>(((byte & 0x1Fu) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3Fu));
    } else {
      return std::nullopt;
    }
  }
  return bytes;
}

// The one character of a key press: a string holding a single character with code 1 to 255.
std::int32_t CharacterCode(const Json& value, const std::string& where) {
  ExpectType(value, where, Json::value_t::string);
  const std::optional<std::string> bytes = Bytes(value.get_ref<const std::string&>());
  if (!bytes || bytes->size() != 1 || (*bytes)[0] == '\0') {
    Fail(where, "expected one character with a code from 1 to 255");
  }
  return static_cast<unsigned char>((*bytes)[0]);
}

void ReadRandom(const Json& rng, Scenario& s) {
  ExpectType(rng, "rng", Json::value_t::object);
  AllowOnly(rng, "rng", {"splitmix64", "draws"});
  if (rng.size() != 1) Fail("rng", "expected exactly one of \"splitmix64\" and \"draws\"");
  if (const auto seed = rng.find("splitmix64"); seed != rng.end()) {
    // The library reads a whole number from 0 up as unsigned, and a larger one as a fraction.
    if (!seed->is_number_unsigned()) {
      Fail("rng.splitmix64", "expected a whole number from 0 to 18446744073709551615");
    }
    s.seed = seed->get<std::uint64_t>();
    return;
  }
  const Json& draws = rng.at("draws");
  ExpectType(draws, "rng.draws", Json::value_t::array);
  for (std::size_t i = 0; i < draws.size(); ++i) {
    const std::string where = "rng.draws[" + std::to_string(i) + "]";
    const Json& draw = draws[i];
    if (!draw.is_number()) Fail(where, std::string("expected a number, found ") + JsonTypeName(draw.type()));
    const double value = draw.get<double>();
    if (!(value >= 0 && value < 1)) Fail(where, "expected a number from 0 up to but not including 1");
    s.draws.push_back(value);
  }
}

Input ReadInput(const Json& event, const std::string& where, const Scenario& s) {
  ExpectType(event, where, Json::value_t::object);
  AllowOnly(event, where,
            {"after", "key", "char", "mouse_x", "click", "interlude_end", "connected", "received"});
  Input input;
  if (s.ticks == 0) Fail(where, "no tick to follow: \"ticks\" is 0");
  input.after = Integer(Require(event, where, "after"), where + ".after", 0, s.ticks - 1);
  if (event.size() != 2) {
    Fail(
        where,
        "expected \"after\" and exactly one of \"key\", \"char\", \"mouse_x\", \"click\", \"interlude_end\", "
        "\"connected\", \"received\"");
  }
  for (const auto& [name, value] : event.items()) {
    const std::string field = where + "." + name;
    if (name == "key") {
      input.kind = InputKind::Key;
      input.value = static_cast<std::int32_t>(Integer(value, field, 0, 255));
    } else if (name == "char") {
      input.kind = InputKind::Char;
      input.value = CharacterCode(value, field);
    } else if (name == "mouse_x") {
      input.kind = InputKind::MouseX;
      input.value = static_cast<std::int32_t>(Integer(value, field, 0, s.screenWidth));
    } else if (name == "click" || name == "interlude_end" || name == "connected") {
      if (value != true) Fail(field, "expected true");
      input.kind = name == "click"       ? InputKind::Click
                   : name == "connected" ? InputKind::Connected
                                         : InputKind::InterludeEnd;
      if (input.kind == InputKind::Connected && !s.mode.isHost)
        Fail(field, "only the host accepts a peer");
    } else if (name == "received") {
      if (!s.mode.networkGame) Fail(field, "only a network game receives");
      ExpectType(value, field, Json::value_t::string);
      const std::optional<std::string> bytes = Bytes(value.get_ref<const std::string&>());
      if (!bytes) Fail(field, "expected characters with codes from 0 to 255, one byte each");
      input.kind = InputKind::Received;
      input.bytes = *bytes;
    }
  }
  return input;
}

}  // namespace

Scenario ParseScenario(const std::string& text, const std::string& baseFolder) {
  Json root;
  try {
    root = ParseJson(text);
  } catch (const JsonError& error) {
    throw ScenarioError(std::string("not valid JSON: ") + error.what());
  }
  ExpectType(root, "scenario", Json::value_t::object);
  AllowOnly(root, "scenario", {"screen", "mode", "data", "ticks", "rng", "events"});

  Scenario s;
  const Json& screen = Require(root, "scenario", "screen");
  ExpectType(screen, "screen", Json::value_t::object);
  AllowOnly(screen, "screen", {"width", "height"});
  s.screenWidth = static_cast<std::int32_t>(
      Integer(Require(screen, "screen", "width"), "screen.width", 1, kMaxScreenTwips));
  s.screenHeight = static_cast<std::int32_t>(
      Integer(Require(screen, "screen", "height"), "screen.height", 1, kMaxScreenTwips));

  const Json& mode = Require(root, "scenario", "mode");
  const struct {
    const char* name;
    GameMode flags;
  } kModes[] = {
      {"single", {false, false, false}},
      {"two", {true, false, false}},
      {"host", {false, true, true}},
      {"join", {false, true, false}},
  };
  const auto known = std::find_if(std::begin(kModes), std::end(kModes),
                                  [&](const auto& m) { return mode.is_string() && mode == m.name; });
  if (known == std::end(kModes)) Fail("mode", "expected \"single\", \"two\", \"host\" or \"join\"");
  s.mode = known->flags;

  if (const auto data = root.find("data"); data != root.end()) {
    ExpectType(*data, "data", Json::value_t::string);
    const auto& named = data->get_ref<const std::string&>();
    if (named.empty()) Fail("data", "expected the path of a data file");
    std::filesystem::path path(named);
    if (path.is_relative() && !baseFolder.empty()) path = std::filesystem::path(baseFolder) / path;
    s.dataPath = path.lexically_normal().string();
  }

  s.ticks = Integer(Require(root, "scenario", "ticks"), "ticks", 0, kMaxTicks);
  ReadRandom(Require(root, "scenario", "rng"), s);

  if (const auto events = root.find("events"); events != root.end()) {
    ExpectType(*events, "events", Json::value_t::array);
    for (std::size_t i = 0; i < events->size(); ++i) {
      s.inputs.push_back(ReadInput((*events)[i], "events[" + std::to_string(i) + "]", s));
      s.inputs.back().event = static_cast<std::int64_t>(i);
    }
  }
  // Inputs after the same tick keep the order in which the scenario lists them.
  std::stable_sort(s.inputs.begin(), s.inputs.end(),
                   [](const Input& a, const Input& b) { return a.after < b.after; });
  return s;
}

}  // namespace lv::sim
