#pragma once
// Text from outside (a line of a level text, a file name, an argument) as the tools show it on a
// terminal: bytes that are not printable ASCII, and the backslash, are written as \xNN, so that a
// binary file given as a text cannot drive the terminal.

#include <string>

namespace lv {

std::string Shown(const std::string& text);

}  // namespace lv
