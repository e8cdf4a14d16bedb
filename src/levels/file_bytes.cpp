#include "levels/file_bytes.h"

#include <filesystem>
#include <fstream>

namespace lv {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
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

std::string WhyFileUnreadable(const std::string& path) {
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) return "missing";
  if (error) return "cannot be read: " + error.message();
  if (status.type() != std::filesystem::file_type::regular) return "not a file";
  return "cannot be read (no permission?)";
}

}  // namespace lv
