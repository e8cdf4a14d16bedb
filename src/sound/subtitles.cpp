#include "sound/subtitles.h"

namespace lv {
namespace {

constexpr std::size_t kLongestField = 1000;

bool SafeRelativePath(std::string_view path) {
  if (path.empty() || path.size() > kLongestField || path.front() == '/') return false;
  return path.find("..") == std::string_view::npos && path.find('\\') == std::string_view::npos;
}

}  // namespace

SubtitleTable ReadSubtitleTable(std::string_view text) {
  SubtitleTable table;
  if (text.size() > kLongestSubtitleTable) text = text.substr(0, kLongestSubtitleTable);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    if (tab2 == std::string_view::npos) continue;
    const std::string_view path = line.substr(0, tab1);
    const std::string_view speaker = line.substr(tab1 + 1, tab2 - tab1 - 1);
    const std::string_view words = line.substr(tab2 + 1);
    if (!SafeRelativePath(path) || speaker.size() > kLongestField || words.size() > kLongestField ||
        words.find('\t') != std::string_view::npos) {
      continue;
    }
    table[std::string(path)] = Subtitle{std::string(speaker), std::string(words)};
  }
  return table;
}

std::string PathUnderSound(const std::string& programFolder, const std::string& fullPath) {
  std::string folder = programFolder;
  while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  for (const char* sound : {"/sound/", "\\sound\\"}) {
    const std::string prefix = folder + sound;
    if (fullPath.size() > prefix.size() && fullPath.compare(0, prefix.size(), prefix) == 0) {
      std::string rest = fullPath.substr(prefix.size());
      for (char& c : rest) {
        if (c == '\\') c = '/';
      }
      return rest;
    }
  }
  return {};
}

bool IsRadioSound(const std::string& fullPath) {
  for (const char* folder :
       {"/sound/conversation/", "/sound/calls/", "\\sound\\conversation\\", "\\sound\\calls\\"}) {
    if (fullPath.find(folder) != std::string::npos) return true;
  }
  return false;
}

void SubtitleTrack::Started(std::string_view pathUnderSound, std::int64_t nowMs, std::int64_t durationMs) {
  const auto found = table_.find(pathUnderSound);
  playing_ = found == table_.end() || found->second.text.empty() ? nullptr : &found->second;
  endsMs_ = nowMs + durationMs;
}

std::optional<Subtitle> SubtitleTrack::At(std::int64_t nowMs) const {
  if (playing_ == nullptr || nowMs >= endsMs_) return std::nullopt;
  return *playing_;
}

}  // namespace lv

