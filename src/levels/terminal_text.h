#pragma once
// What the tools write on a terminal. Text from outside (a line of a level text, a file name, an
// argument) is shown with bytes that are not printable ASCII, and the backslash, written as \xNN, so
// that a binary file given as a text cannot drive the terminal.

#include <cstdint>
#include <string>

namespace lv {

std::string Shown(const std::string& text);

// A count with its noun: "1 level", "2 levels".
std::string Plural(std::int64_t n, const std::string& one, const std::string& many);

}  // namespace lv
