#pragma once
// A file read whole from the local disk: the level tool's texts and data files, and the game's own
// files through DiskFiles. Only a regular file is read.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lv {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);

// Why ReadFileBytes(path) gave nothing, in a few words ("missing", "not a file").
std::string WhyFileUnreadable(const std::string& path);

}  // namespace lv
