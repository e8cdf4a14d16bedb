#pragma once
// The background music's playlist: an M3U file, played once, entry after entry.

#include <string>
#include <vector>

namespace lv {

// The entries of an M3U playlist's text as paths, in order. Blank lines and lines starting with
// "#" are left out; backslashes become slashes; an entry that is not absolute is taken relative
// to `folder`, the playlist's own folder. Nothing is checked on disk.
std::vector<std::string> PlaylistEntries(const std::string& text, const std::string& folder);

}  // namespace lv
