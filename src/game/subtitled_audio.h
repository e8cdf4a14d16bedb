#pragma once
// The effects channel with its subtitles (sound/subtitles.h): what the game plays goes on to the
// speakers and to the track that says which line to show.

#include <cstdint>
#include <functional>
#include <string>

#include "game/services.h"
#include "sound/subtitles.h"

namespace lv {

// The effects channel with its subtitles: every start goes on to `inner` (may be null) and to the
// track, which times the line by the recording's size as the sound gate does (44100 bytes a
// second).
class SubtitledAudio : public AudioOut {
 public:
  SubtitledAudio(AudioOut* inner, SubtitleTrack track, std::string programFolder,
                 std::function<std::int64_t()> nowMs)
      : inner_(inner),
        track_(std::move(track)),
        programFolder_(std::move(programFolder)),
        nowMs_(std::move(nowMs)) {}
  void PlayAsync(const std::string& path) override;
  // The line to show now, "Speaker: words"; empty when none.
  std::string Line() const;

 private:
  AudioOut* inner_;
  SubtitleTrack track_;
  std::string programFolder_;
  std::function<std::int64_t()> nowMs_;
};

// Reads programFolder/sound/subtitles.txt; an empty table when it is missing or unreadable.
SubtitleTable LoadSubtitleTable(Files& files, const std::string& programFolder);

}  // namespace lv
