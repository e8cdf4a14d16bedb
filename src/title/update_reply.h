#pragma once
// The update check's conversation with the maker's web server: the one-line request, and how each
// arrival of the reply is read. No sockets here: the startup window's socket hands every arrival
// to ReadUpdateArrival and acts on what it returns.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lv {

// The early one-line form of a web request, answered by the bare file. The line feed comes before
// the carriage return on purpose: that is what servers of the update file have always received.
inline constexpr std::string_view kUpdateRequest = "GET /arcade_info.txt\n\r";
inline constexpr std::string_view kUpdateQuestion =
    "A new version of the game is online! Do you want to download the new version?";
inline constexpr std::string_view kDownloadPath = "/arcade.zip";
inline constexpr int kUpdatePort = 80;

// A broken or hostile server cannot make the check hold more than this: one arrival takes at most
// this many bytes, and once the whole reply has reached it the rest is dropped with the connection.
inline constexpr std::size_t kMaxUpdateReplyBytes = 64 * 1024;
// A server that never answers or never closes is let go after this long (the check itself never
// delays anything; this only ends the connection).
inline constexpr int kUpdateTimeLimitMs = 30000;

struct UpdateArrival {
  bool askToDownload = false;       // the announced build is newer than ours
  std::optional<std::string> news;  // the news box's new text; none: it keeps what it has
};

// Reads one arrival by itself (each byte one character). The news text is "news:", CR, LF and what
// follows the keyword, exactly as received: the window shows it as plain text.
UpdateArrival ReadUpdateArrival(std::string_view arrival, int buildNumber);

}  // namespace lv
