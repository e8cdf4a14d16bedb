#include "game/services.h"

#include <filesystem>
#include <fstream>

namespace lv {

std::optional<std::vector<std::uint8_t>> DiskFiles::ReadAll(const std::string& path) {
  // Only a regular file is data: a folder would make the stream throw on its first read, and a
  // device such as /dev/zero never ends.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes;
  char buffer[1 << 16];
  try {
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
      bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
  } catch (const std::ios_base::failure&) {  // a read error below the stream
    return std::nullopt;
  }
  if (in.bad()) {
    return std::nullopt;
  }
  return bytes;
}

std::optional<std::int64_t> DiskFiles::Size(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, error);
  if (error) {
    return std::nullopt;
  }
  std::ifstream probe(path, std::ios::binary);  // measuring opens the file: unreadable is missing
  if (!probe) {
    return std::nullopt;
  }
  return static_cast<std::int64_t>(size);
}

std::string DiskFiles::WhyUnreadable(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return "missing";
  if (error) return "cannot be read: " + error.message();
  if (status.type() != std::filesystem::file_type::regular) return "not a file";
  return "cannot be read (no permission?)";
}

std::string ProgramPath(const std::string& programFolder, const std::string& relative) {
  std::string tail = relative;
  for (char& c : tail) {
    if (c == '\\') c = '/';
  }
  if (programFolder.empty()) {
    return tail;
  }
  if (!tail.empty() && tail.front() != '/' && programFolder.back() != '/') {
    tail.insert(tail.begin(), '/');
  }
  if (!tail.empty() && tail.front() == '/' && programFolder.back() == '/') {
    tail.erase(tail.begin());
  }
  return programFolder + tail;
}

}  // namespace lv
