#pragma once
// The sound catalogue: ids 1..62, the file each id plays and how a file's length is measured.

#include <string>

namespace lv {

inline constexpr int kSoundIds = 62;
// The named sounds; 1 to 49 are the radio chatter's lines (ChatterSoundId).
inline constexpr int kArgh1Id = 52;  // a plane explodes: one of the three cries 52..54
inline constexpr int kArghCries = 3;
inline constexpr int kEverSeenLevel2Id = 55;  // the taunt heard during level 1 only
inline constexpr int kGotThemId = 56;
inline constexpr int kShootThemId = 57;
inline constexpr int kDieId = 58;
inline constexpr int kSaveUsId = 59;
inline constexpr int kDeadMeatId = 60;
inline constexpr int kLensFlareId = 61;
inline constexpr int kWifeAndChildrenId = 62;
// Measuring assumes 22050 Hz 16-bit mono, whatever the file declares.
inline constexpr double kSoundBytesPerSecond = 44100;
// The longest time the 16-bit busy counter can hold (a file of 1,445,068 bytes).
inline constexpr double kLongestSoundMs = 32767;

// The catalogue's relative path of a sound id ("\\sound\\die.wav"); empty for ids that have none.
std::string SoundRelativePath(int id);

}  // namespace lv
