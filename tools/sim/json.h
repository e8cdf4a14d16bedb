#pragma once
// A small JSON reader for scenario files. Numbers keep their text, so a 64-bit seed reads back
// exactly; objects keep the order of their members and refuse a member named twice.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace lv::sim {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class JsonValue {
 public:
  enum class Type { Null, Bool, Number, String, Array, Object };

  JsonValue() = default;  // null

  Type type() const { return type_; }
  bool IsNull() const { return type_ == Type::Null; }
  bool IsBool() const { return type_ == Type::Bool; }
  bool IsNumber() const { return type_ == Type::Number; }
  bool IsString() const { return type_ == Type::String; }
  bool IsArray() const { return type_ == Type::Array; }
  bool IsObject() const { return type_ == Type::Object; }

  bool AsBool() const { return boolean_; }
  // The number as written: for a string the text itself.
  const std::string& Text() const { return text_; }
  // An integer number without fraction or exponent that fits; nullopt otherwise.
  std::optional<std::int64_t> AsInt64() const;
  std::optional<std::uint64_t> AsUint64() const;
  double AsDouble() const;

  const std::vector<JsonValue>& Items() const { return items_; }
  const std::vector<std::pair<std::string, JsonValue>>& Members() const { return members_; }
  // The member of an object by name, or nullptr.
  const JsonValue* Find(const std::string& name) const;

  static JsonValue MakeNull() { return JsonValue(Type::Null); }
  static JsonValue MakeBool(bool value);
  static JsonValue MakeNumber(std::string text);
  static JsonValue MakeString(std::string text);
  static JsonValue MakeArray(std::vector<JsonValue> items);
  static JsonValue MakeObject(std::vector<std::pair<std::string, JsonValue>> members);

 private:
  explicit JsonValue(Type type) : type_(type) {}

  Type type_ = Type::Null;
  bool boolean_ = false;
  std::string text_;
  std::vector<JsonValue> items_;
  std::vector<std::pair<std::string, JsonValue>> members_;
};

// Parses a whole document; throws JsonError naming the line and column of the first fault.
JsonValue ParseJson(const std::string& text);

// Name of a type for error messages ("a number", "an object"...).
const char* JsonTypeName(JsonValue::Type type);

}  // namespace lv::sim
