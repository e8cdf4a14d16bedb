#pragma once
// Reading scenario files: JSON as the library reads it, with the checks a hand-written scenario
// needs on top: a member named twice is refused rather than the last one kept, nesting is bounded,
// and every fault names its line and column.

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace lv::sim {

using Json = nlohmann::json;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a whole document; throws JsonError naming the line and column of the first fault.
Json ParseJson(const std::string& text);

// Name of a value's type for error messages ("a number", "an object"...).
const char* JsonTypeName(Json::value_t type);

}  // namespace lv::sim
