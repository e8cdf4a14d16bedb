#include "json.h"

#include <iterator>
#include <utility>
#include <vector>

#include "levels/terminal_text.h"

namespace lv::sim {

namespace {

// Deeper nesting than any scenario needs; the bound keeps a hostile file from exhausting the stack
// when the value is taken apart again.
constexpr std::size_t kMaxDepth = 64;

// Hands the text to the library a character at a time and remembers how far it has read, so that
// a fault our own checks find can name its place as the library's faults do.
class ReadingPoint {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  ReadingPoint(const char* at, const char** furthest) : at_(at), furthest_(furthest) {}
  reference operator*() const { return *at_; }
  ReadingPoint& operator++() {
    *furthest_ = ++at_;
    return *this;
  }
  ReadingPoint operator++(int) {
    ReadingPoint before = *this;
    ++*this;
    return before;
  }
  bool operator==(const ReadingPoint& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  const char** furthest_;
};

// Builds the document from the library's reading events, refusing what the library lets pass.
class Builder {
 public:
  Builder(const std::string& text, const char** furthest) : text_(text), furthest_(furthest) {}

  Json Take() { return std::move(root_); }

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(Json::number_integer_t value) { return Put(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
  bool number_float(Json::number_float_t value, const std::string&) { return Put(value); }
  bool string(std::string& value) { return Put(std::move(value)); }
  bool binary(Json::binary_t&) { return Fail(Read(), "binary values are not JSON"); }
  bool start_object(std::size_t) { return Open(Json::value_t::object); }
  bool start_array(std::size_t) { return Open(Json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& name) {
    auto& members = stack_.back()->get_ref<Json::object_t&>();
    const auto [member, added] = members.emplace(name, nullptr);
    if (!added) return Fail(NameStart(), "member \"" + Shown(name) + "\" appears twice");
    member_ = &member->second;
    return true;
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    // The library's own message begins with its exception name and place; ours names the place.
    std::string what = error.what();
    if (const auto end = what.find("] "); end != std::string::npos) what.erase(0, end + 2);
    if (what.rfind("parse error", 0) == 0) {
      if (const auto colon = what.find(": "); colon != std::string::npos) what.erase(0, colon + 2);
    }
    // `position` counts the characters read, the faulty one (or the end) last.
    return Fail(position == 0 ? 0 : position - 1, Shown(what));
  }

  // Throws the fault at the character with index `at` (the text's length: its end).
  [[noreturn]] bool Fail(std::size_t at, const std::string& what) const {
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < at && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        lineStart = i + 1;
      }
    }
    throw JsonError("line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1) +
                    ": " + what);
  }

 private:
  std::size_t Read() const { return static_cast<std::size_t>(*furthest_ - text_.data()); }

  // Where the name just read begins: the last character read is its closing quote, and the opening
  // one is the first quote before it that no backslash escapes.
  std::size_t NameStart() const {
    std::size_t at = Read() - 1;
    while (at > 0) {
      --at;
      std::size_t backslashes = 0;
      while (backslashes < at && text_[at - 1 - backslashes] == '\\') ++backslashes;
      if (text_[at] == '"' && backslashes % 2 == 0) break;
    }
    return at;
  }

  // Places a value: the document itself, a list's next item, or the member just named.
  template <typename Value>
  Json& Place(Value&& value) {
    if (stack_.empty()) return root_ = std::forward<Value>(value);
    Json& container = *stack_.back();
    if (container.is_array()) return container.emplace_back(std::forward<Value>(value));
    return *member_ = std::forward<Value>(value);
  }

  template <typename Value>
  bool Put(Value&& value) {
    Place(std::forward<Value>(value));
    return true;
  }

  bool Open(Json::value_t type) {
    if (stack_.size() > kMaxDepth) return Fail(Read() - 1, "nested too deeply");
    stack_.push_back(&Place(type));
    return true;
  }

  bool Close() {
    stack_.pop_back();
    return true;
  }

  const std::string& text_;
  const char** furthest_;
  Json root_;
  std::vector<Json*> stack_;  // the open objects and lists, innermost last
  Json* member_ = nullptr;    // the object member whose name was read last
};

}  // namespace

Json ParseJson(const std::string& text) {
  const char* furthest = text.data();
  Builder builder(text, &furthest);
  // The library takes a NUL byte for the end of the text and would let whatever follows pass.
  if (const auto nul = text.find('\0'); nul != std::string::npos) builder.Fail(nul, "a NUL byte is not JSON");
  const ReadingPoint begin(text.data(), &furthest);
  const ReadingPoint end(text.data() + text.size(), &furthest);
  Json::sax_parse(begin, end, &builder);
  return builder.Take();
}

const char* JsonTypeName(Json::value_t type) {
  switch (type) {
    case Json::value_t::null:
      return "null";
    case Json::value_t::boolean:
      return "true or false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
      return "a number";
    case Json::value_t::string:
      return "a string";
    case Json::value_t::array:
      return "a list";
    case Json::value_t::object:
      return "an object";
    default:
      return "a value";
  }
}

}  // namespace lv::sim
