#include "game/numbers.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace lv {

std::string NumberText(double value) {
  if (std::isnan(value)) {
    return " 0";
  }
  const std::string sign = value < 0 ? "-" : " ";
  const double magnitude = std::fabs(value);
  char buffer[64];
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
    return sign + buffer;
  }
  std::snprintf(buffer, sizeof buffer, "%.7G", magnitude);
  std::string digits = buffer;
  // A fraction below one is written without its leading zero: ".5", as the messages always had it.
  if (digits.rfind("0.", 0) == 0) {
    digits.erase(0, 1);
  }
  return sign + digits;
}

double ReadNumber(std::string_view text, long long start) {
  if (start < 1) {
    start = 1;
  }
  if (start > static_cast<long long>(text.size())) {
    return 0;
  }
  std::size_t pos = static_cast<std::size_t>(start - 1);
  while (pos < text.size() && text[pos] == ' ') {
    ++pos;
  }
  std::string number;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    number += text[pos++];
  }
  bool seenDot = false;
  bool seenDigit = false;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c >= '0' && c <= '9') {
      seenDigit = true;
    } else if (c == '.' && !seenDot) {
      seenDot = true;
    } else {
      break;
    }
    number += c;
    ++pos;
  }
  if (!seenDigit) {
    return 0;
  }
  const double result = std::strtod(number.c_str(), nullptr);
  // A number too long for a double stays huge rather than infinite, so range checks reject it.
  if (std::isinf(result)) {
    return result < 0 ? -DBL_MAX : DBL_MAX;
  }
  return result;
}

}  // namespace lv
