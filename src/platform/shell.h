#pragma once
// The system shell: opens a web address in the user's browser.

#include <string>

namespace lv {

// Returns at once; whether a browser opened is never reported.
void OpenWebAddress(const std::string& address);

}  // namespace lv
