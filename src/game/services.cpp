#include "game/services.h"

#include <filesystem>
#include <fstream>

#include "levels/file_bytes.h"

namespace lv {

std::optional<std::vector<std::uint8_t>> DiskFiles::ReadAll(const std::string& path) {
  return ReadFileBytes(path);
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

std::string DiskFiles::WhyUnreadable(const std::string& path) { return WhyFileUnreadable(path); }

}  // namespace lv
