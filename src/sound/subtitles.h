#pragma once
// Subtitles of the voices: who speaks and what, for every recording under sound/. The table is
// made by the build from the same lines the voices are spoken from (tools/voices/lines.txt) and
// installed beside them as sound/subtitles.txt, one recording a line:
//
//   conversation/1/1.wav<TAB>Base<TAB>Base to all wings. Report your status.
//
// A recording listed with no text is wordless: it shows nothing. The track follows what the one
// effects channel plays: a new start replaces the line, and the line goes when its sound ends.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace lv {

// The table of a few dozen lines is small; a bigger file is not read.
inline constexpr std::size_t kLongestSubtitleTable = 256 * 1024;

struct Subtitle {
  std::string speaker;  // "Base"; may be empty
  std::string text;     // empty: the recording is wordless
};

using SubtitleTable = std::map<std::string, Subtitle, std::less<>>;  // by path under sound/

// Reads the table's text. Lines that are not "path<TAB>speaker<TAB>text" (or "path<TAB><TAB>" for
// a wordless one), blank lines and "#" comments are skipped.
SubtitleTable ReadSubtitleTable(std::string_view text);

// The path under sound/ of a full path to a recording ("conversation/1/1.wav"); empty when the
// path is not under `programFolder`/sound.
std::string PathUnderSound(const std::string& programFolder, const std::string& fullPath);

// The radio conversation and the base's call (their own volume), as against the battle's shouts.
bool IsRadioSound(const std::string& fullPath);

// The line on screen, if any, for what the effects channel plays.
class SubtitleTrack {
 public:
  explicit SubtitleTrack(SubtitleTable table) : table_(std::move(table)) {}
  // A recording started at `nowMs` and plays for `durationMs`. It cuts whatever played before,
  // and with it its line.
  void Started(std::string_view pathUnderSound, std::int64_t nowMs, std::int64_t durationMs);
  // The line to show at `nowMs`: none when nothing with words plays.
  std::optional<Subtitle> At(std::int64_t nowMs) const;
  const SubtitleTable& Table() const { return table_; }

 private:
  SubtitleTable table_;
  const Subtitle* playing_ = nullptr;
  std::int64_t endsMs_ = 0;
};

}  // namespace lv

