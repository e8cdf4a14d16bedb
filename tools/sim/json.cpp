#include "json.h"

#include <charconv>
#include <cstdlib>
#include <unordered_set>

namespace lv::sim {

namespace {

// Deeper nesting than any scenario needs; the limit keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 64;

class Parser {
 public:
  explicit Parser(const std::string& text) : text_(text) {}

  JsonValue Document() {
    SkipBlanks();
    JsonValue value = Value(0);
    SkipBlanks();
    if (pos_ != text_.size()) Fail("unexpected text after the end of the document");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
  }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

  void SkipBlanks() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++pos_;
  }

  void Expect(char c) {
    if (Peek() != c) Fail(std::string("expected '") + c + "'");
    ++pos_;
  }

  void Word(const char* word) {
    for (const char* p = word; *p != '\0'; ++p) {
      if (Peek() != *p) Fail(std::string("expected '") + word + "'");
      ++pos_;
    }
  }

  JsonValue Value(int depth) {
    if (depth > kMaxDepth) Fail("nested too deeply");
    switch (Peek()) {
      case '{':
        return Object(depth);
      case '[':
        return Array(depth);
      case '"':
        return JsonValue::MakeString(String());
      case 't':
        Word("true");
        return JsonValue::MakeBool(true);
      case 'f':
        Word("false");
        return JsonValue::MakeBool(false);
      case 'n':
        Word("null");
        return JsonValue::MakeNull();
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
        if (AtEnd()) Fail("unexpected end of the document");
        Fail("unexpected character");
    }
  }

  JsonValue Object(int depth) {
    Expect('{');
    std::vector<std::pair<std::string, JsonValue>> members;
    std::unordered_set<std::string> names;  // a set: a scenario may be large, and a pairwise check slow
    SkipBlanks();
    if (Peek() == '}') {
      ++pos_;
      return JsonValue::MakeObject(std::move(members));
    }
    while (true) {
      SkipBlanks();
      if (Peek() != '"') Fail("expected a member name in double quotes");
      const std::size_t namePos = pos_;
      std::string name = String();
      if (!names.insert(name).second) {
        pos_ = namePos;
        Fail("member \"" + name + "\" appears twice");
      }
      SkipBlanks();
      Expect(':');
      SkipBlanks();
      JsonValue value = Value(depth + 1);
      members.emplace_back(std::move(name), std::move(value));
      SkipBlanks();
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == '}') {
        ++pos_;
        return JsonValue::MakeObject(std::move(members));
      }
      Fail("expected ',' or '}'");
    }
  }

  JsonValue Array(int depth) {
    Expect('[');
    std::vector<JsonValue> items;
    SkipBlanks();
    if (Peek() == ']') {
      ++pos_;
      return JsonValue::MakeArray(std::move(items));
    }
    while (true) {
      SkipBlanks();
      items.push_back(Value(depth + 1));
      SkipBlanks();
      if (Peek() == ',') {
        ++pos_;
        continue;
      }
      if (Peek() == ']') {
        ++pos_;
        return JsonValue::MakeArray(std::move(items));
      }
      Fail("expected ',' or ']'");
    }
  }

  JsonValue Number() {
    const std::size_t start = pos_;
    if (Peek() == '-') ++pos_;
    if (Peek() == '0') {
      ++pos_;
    } else if (Peek() >= '1' && Peek() <= '9') {
      while (Peek() >= '0' && Peek() <= '9') ++pos_;
    } else {
      Fail("expected a digit");
    }
    if (Peek() == '.') {
      ++pos_;
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("expected a digit after '.'");
      while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++pos_;
      if (Peek() == '+' || Peek() == '-') ++pos_;
      if (!(Peek() >= '0' && Peek() <= '9')) Fail("expected a digit in the exponent");
      while (Peek() >= '0' && Peek() <= '9') ++pos_;
    }
    return JsonValue::MakeNumber(text_.substr(start, pos_ - start));
  }

  unsigned Hex4() {
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail("expected four hexadecimal digits after \\u");
      }
      ++pos_;
    }
    return code;
  }

  static void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | (code >> 6));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | (code >> 12));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (code >> 18));
      out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
  }

  std::string String() {
    Expect('"');
    std::string out;
    while (true) {
      if (AtEnd()) Fail("unterminated string");
      const char c = text_[pos_];
      if (c == '"') {
        ++pos_;
        return out;
      }
      if (static_cast<unsigned char>(c) < 0x20) Fail("control character inside a string");
      if (c != '\\') {
        out += c;
        ++pos_;
        continue;
      }
      ++pos_;
      const char escape = Peek();
      ++pos_;
      switch (escape) {
        case '"':
          out += '"';
          break;
        case '\\':
          out += '\\';
          break;
        case '/':
          out += '/';
          break;
        case 'b':
          out += '\b';
          break;
        case 'f':
          out += '\f';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        case 't':
          out += '\t';
          break;
        case 'u': {
          unsigned code = Hex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            if (Peek() != '\\') Fail("unpaired surrogate in \\u escape");
            ++pos_;
            if (Peek() != 'u') Fail("unpaired surrogate in \\u escape");
            ++pos_;
            const unsigned low = Hex4();
            if (low < 0xDC00 || low > 0xDFFF) Fail("unpaired surrogate in \\u escape");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            Fail("unpaired surrogate in \\u escape");
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          --pos_;
          Fail("unknown escape in a string");
      }
    }
  }

  const std::string& text_;
  std::size_t pos_ = 0;
};

bool IsPlainInteger(const std::string& text) { return text.find_first_of(".eE") == std::string::npos; }

}  // namespace

std::optional<std::int64_t> JsonValue::AsInt64() const {
  if (type_ != Type::Number || !IsPlainInteger(text_)) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (error != std::errc() || end != text_.data() + text_.size()) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> JsonValue::AsUint64() const {
  if (type_ != Type::Number || !IsPlainInteger(text_) || text_.front() == '-') return std::nullopt;
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text_.data(), text_.data() + text_.size(), value);
  if (error != std::errc() || end != text_.data() + text_.size()) return std::nullopt;
  return value;
}

double JsonValue::AsDouble() const { return std::strtod(text_.c_str(), nullptr); }

const JsonValue* JsonValue::Find(const std::string& name) const {
  for (const auto& member : members_) {
    if (member.first == name) return &member.second;
  }
  return nullptr;
}

JsonValue JsonValue::MakeBool(bool value) {
  JsonValue v(Type::Bool);
  v.boolean_ = value;
  return v;
}

JsonValue JsonValue::MakeNumber(std::string text) {
  JsonValue v(Type::Number);
  v.text_ = std::move(text);
  return v;
}

JsonValue JsonValue::MakeString(std::string text) {
  JsonValue v(Type::String);
  v.text_ = std::move(text);
  return v;
}

JsonValue JsonValue::MakeArray(std::vector<JsonValue> items) {
  JsonValue v(Type::Array);
  v.items_ = std::move(items);
  return v;
}

JsonValue JsonValue::MakeObject(std::vector<std::pair<std::string, JsonValue>> members) {
  JsonValue v(Type::Object);
  v.members_ = std::move(members);
  return v;
}

JsonValue ParseJson(const std::string& text) { return Parser(text).Document(); }

const char* JsonTypeName(JsonValue::Type type) {
  switch (type) {
    case JsonValue::Type::Null:
      return "null";
    case JsonValue::Type::Bool:
      return "true or false";
    case JsonValue::Type::Number:
      return "a number";
    case JsonValue::Type::String:
      return "a string";
    case JsonValue::Type::Array:
      return "a list";
    case JsonValue::Type::Object:
      return "an object";
  }
  return "a value";
}

}  // namespace lv::sim
