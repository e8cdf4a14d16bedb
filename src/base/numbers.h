#pragma once
// Numbers as text: the form used in network messages, the interlude text and the update file.

#include <string>
#include <string_view>

namespace lv {

// "-" before a negative value, one blank before zero or a positive one; decimal digits,
// no leading zeros, no grouping; a fraction with "." and at most 7 significant digits.
// NumberText(17) == " 17", NumberText(-350) == "-350".
std::string NumberText(double value);

// Reads the number that starts at character `start` of `text` (1 = first character).
// Blanks are skipped, then an optional sign and digits with at most one "."; no number gives 0.
double ReadNumber(std::string_view text, long long start);

}  // namespace lv
