#include "game/subtitled_audio.h"

#include "base/data_folder.h"
#include "sound/catalogue.h"

namespace lv {

void SubtitledAudio::PlayAsync(const std::string& path) {
  if (inner_ != nullptr) inner_->PlayAsync(path);
  std::int64_t durationMs = 0;
  if (const auto size = DiskFiles().Size(path)) {
    durationMs = static_cast<std::int64_t>(static_cast<double>(*size) / kSoundBytesPerSecond * 1000);
  }
  track_.Started(PathUnderSound(programFolder_, path), nowMs_(), durationMs);
}

std::string SubtitledAudio::Line() const {
  const auto line = track_.At(nowMs_());
  if (!line) return {};
  return line->speaker.empty() ? line->text : line->speaker + ": " + line->text;
}

SubtitleTable LoadSubtitleTable(Files& files, const std::string& programFolder) {
  const std::string path = InDataFolder(programFolder, data_folder::kSubtitles);
  const auto size = files.Size(path);
  if (!size || *size > static_cast<std::int64_t>(kLongestSubtitleTable)) return {};
  const auto bytes = files.ReadAll(path);
  if (!bytes) return {};
  return ReadSubtitleTable(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace lv
