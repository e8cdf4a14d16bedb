#pragma once
// The layout of the data folder (the program folder: a build folder, or an installed game's data
// folder). Every file the game, its tools and its tests read there is named here once, relative to
// the folder, and every path into the folder is built by InDataFolder.

#include <filesystem>
#include <string>

namespace lv {

namespace data_folder {
inline const std::filesystem::path kGameData{"arcade.dat"};
inline const std::filesystem::path kArt{"art"};  // the pictures, SVG
inline const std::filesystem::path kSound{"sound"};
// A radio conversation's lines: <step 1..5>/<choice>.wav.
inline const std::filesystem::path kConversations = kSound / "conversation";
// The call heard as the interlude opens.
inline const std::filesystem::path kInterludeCall = kSound / "calls" / "1.wav";
// What each recording says, for the subtitles (tools/voices/make_subtitles.sh).
inline const std::filesystem::path kSubtitles = kSound / "subtitles.txt";
inline const std::filesystem::path kMusic{"music"};
inline const std::filesystem::path kMusicPlaylist = kMusic / "game.m3u";
}  // namespace data_folder

// `relative` inside `folder`; an empty folder leaves it relative.
inline std::string InDataFolder(const std::string& folder, const std::filesystem::path& relative) {
  return (std::filesystem::path(folder) / relative).string();
}

}  // namespace lv
