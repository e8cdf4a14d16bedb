#include "sound/music.h"

#include <sstream>

namespace lv {

namespace {

std::string Trimmed(const std::string& line) {
  const char* kBlanks = " \t\r\n";
  const auto first = line.find_first_not_of(kBlanks);
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

bool IsAbsolute(const std::string& path) {
  // "/..." here, or a drive letter ("C:/...") written by a player on another system.
  return (!path.empty() && path.front() == '/') || (path.size() > 1 && path[1] == ':');
}

}  // namespace

std::vector<std::string> PlaylistEntries(const std::string& text, const std::string& folder) {
  std::vector<std::string> entries;
  std::istringstream lines(text);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (first && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a UTF-8 mark
    first = false;
    std::string entry = Trimmed(line);
    if (entry.empty() || entry.front() == '#') continue;
    for (char& c : entry) {
      if (c == '\\') c = '/';
    }
    if (!IsAbsolute(entry) && !folder.empty()) {
      entry = folder + (folder.back() == '/' ? "" : "/") + entry;
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace lv
