#pragma once
// Where the game goes on the web: the update server it asks at start, the download address it
// offers when a newer build is out, and the maker's home page of the About menu.

#include <cstdint>
#include <optional>
#include <string>

#include "title/update_reply.h"

namespace lv {

struct WebSettings {
  std::string updateHost;  // empty: no update check at all
  std::uint16_t updatePort = kUpdatePort;
  std::string downloadUrl;
  std::string homePageUrl;
  int updateTimeLimitMs = kUpdateTimeLimitMs;
};

// The name of the environment variable that, when set, replaces the built-in update server (the
// end-to-end tests point it at a local server; empty switches the check off).
inline constexpr char kUpdateHostVariable[] = "LONEVECTOR_UPDATE_HOST";

// The settings the build was configured with, the update server replaced by the environment
// variable when it is set. A value that is no "name", "name:port" or "[IPv6]:port" switches the
// check off, with a line on standard error.
WebSettings BuiltInWebSettings();

// Reads "name", "name:port" or "[IPv6 address]:port" into `settings` (updateHost, updatePort);
// an empty text switches the check off. False, and nothing changed, for anything else.
bool SetUpdateServer(WebSettings& settings, const std::string& server);

// "http://" + the server (with its port when not 80) + "/arcade.zip".
std::string DefaultDownloadUrl(const WebSettings& settings);

}  // namespace lv
