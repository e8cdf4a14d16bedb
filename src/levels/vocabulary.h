#pragma once
// The words of arcade.dat that the game, the level tool and the tests all read the same way: what
// a script record's opcode and variable mean, and how the exclusion list names a radio
// conversation. Each is written here once.

#include <array>
#include <cstdint>
#include <string_view>

namespace lv {

// Opcodes of a script record; any other opcode only shows "Unknown instruction #N".
inline constexpr std::uint8_t kOpSet = 0;        // sets the record's variable to its value
inline constexpr std::uint8_t kOpNextLevel = 3;  // ends the level: the interlude into the next one

// Variables a set instruction writes; every other number writes nothing.
inline constexpr std::uint8_t kVarUnused16Bit = 10;  // writes nothing, yet its value must fit 16 bits
inline constexpr std::uint8_t kVarKillCount = 12;
inline constexpr std::uint8_t kVarEnemyFire = 13;
inline constexpr std::uint8_t kVarEnemyKinds = 14;
inline constexpr std::uint8_t kVarTripleShot = 15;
inline constexpr std::uint8_t kVarLives = 16;

// How the game takes a variable's value.
enum class ScriptValue : std::uint8_t {
  Number16,  // stored as a 16-bit number: a value that does not fit leaves the variable as it was
  OnOff,     // any value but 0 is on; the level text writes 0 and 1 as off and on
};

// Every variable the game knows, once: its number in a record, its keyword in the level text
// (empty: written "set N VALUE"), how its value is taken, and what it sets.
struct ScriptVariable {
  std::uint8_t number;
  std::string_view keyword;
  ScriptValue value;
  // The level start sets it again after the init instructions have run, so an init instruction
  // setting it changes nothing.
  bool resetByLevelStart;
  std::string_view sets;  // what it sets, in a few words
};

inline constexpr std::array<ScriptVariable, 6> kScriptVariables{{
    {kVarUnused16Bit, "", ScriptValue::Number16, false, "nothing"},
    {kVarKillCount, "kill-count", ScriptValue::Number16, true, "the kill count"},
    {kVarEnemyFire, "enemy-fire", ScriptValue::OnOff, false, "the enemies' fire"},
    {kVarEnemyKinds, "enemy-kinds", ScriptValue::Number16, false, "the kinds of enemy"},
    {kVarTripleShot, "triple-shot", ScriptValue::OnOff, true, "the triple shot"},
    {kVarLives, "lives", ScriptValue::Number16, false, "both planes' lives"},
}};

// The variable with this number, or null: a set instruction of any other number writes nothing.
constexpr const ScriptVariable* FindScriptVariable(int number) {
  for (const ScriptVariable& v : kScriptVariables) {
    if (v.number == number) return &v;
  }
  return nullptr;
}

// Radio chatter: a conversation is five steps, each one line drawn from that step's choices.
inline constexpr int kChatterSteps = 5;
inline constexpr std::array<std::int16_t, kChatterSteps> kChatterChoiceCounts = {4, 5, 5, 6, 5};

// The sound id of choice `choice` (1-based) at step `step` (0-based): the ids 1 to 49.
constexpr int ChatterSoundId(int step, int choice) { return 10 * step + choice; }

// A path code has the choice of step s as its decimal digit s (step 0 the units): the code of a
// whole conversation so far. An exclusion entry equal to it forbids that path.
constexpr std::int32_t ChatterPathCode(std::int32_t pathSoFar, int step, int choice) {
  std::int32_t weight = 1;
  for (int k = 0; k < step; ++k) weight *= 10;
  return pathSoFar + choice * weight;
}

// A pair code forbids one choice following another wherever it falls; the opening line has none.
constexpr std::int32_t ChatterPairCode(int step, int previousChoice, int choice) {
  return step == 0 ? 0 : (step + 10 * previousChoice + 100 * choice) * 100;
}

}  // namespace lv
