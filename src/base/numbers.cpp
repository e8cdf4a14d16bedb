#include "base/numbers.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace lv {

std::string NumberText(double value) {
  if (std::isnan(value)) {
    return " 0";
  }
  const std::string sign = value < 0 ? "-" : " ";
  const double magnitude = std::fabs(value);
  char buffer[64];
  if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, 0);
    return sign + std::string(buffer, written.ptr);
  }
  // to_chars, not printf: the numbers speak "." whatever the desktop's language (a Qt program takes
  // the user's locale, and a German one would make printf write "1,5").
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::general, 7);
  std::string digits(buffer, written.ptr);
  for (char& c : digits) {
    if (c == 'e') c = 'E';
  }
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
  // from_chars, not strtod, for the same reason as above; it takes no "+".
  const char* first = number.data() + (number.front() == '+' ? 1 : 0);
  double result = 0;
  const auto read = std::from_chars(first, number.data() + number.size(), result);
  if (read.ec == std::errc::result_out_of_range) {
    // A number too long for a double stays huge rather than infinite, so range checks reject it;
    // one too small for a double is 0.
    const bool negative = number.front() == '-';
    const bool wholePart = number.find_first_of("123456789") < number.find('.');
    if (!wholePart) return negative ? -0.0 : 0.0;
    return negative ? -DBL_MAX : DBL_MAX;
  }
  return result;
}

}  // namespace lv
