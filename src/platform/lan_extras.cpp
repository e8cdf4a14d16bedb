/*
 * Decides whether the local network extras are on for this run: the build's setting, unless the
 * environment variable is exactly "0" or "1".
 */
#include "platform/lan_extras.h"

#include <cstdlib>
#include <string_view>

namespace lv {

bool LanExtrasBuiltIn() { return LV_LAN_EXTRAS_BUILT_IN != 0; }

bool LanExtrasFromEnvironment(const std::function<void(const std::string&)>& complaint) {
  const char* text = std::getenv(kLanExtrasVariable);
  // An unset variable leaves the build's setting.
  if (text == nullptr) return LanExtrasBuiltIn();
  const std::string_view value(text);
  if (value == "1") return true;
  if (value == "0") return false;
  // Any other value, an empty one or " 1" too, keeps the build's setting and is named on the
  // complaint when one is given.
  if (complaint) {
    complaint(std::string(kLanExtrasVariable) + "=\"" + std::string(value) +
              "\" is neither 0 nor 1; the local network extras stay " + (LanExtrasBuiltIn() ? "on" : "off") +
              " as built.");
  }
  return LanExtrasBuiltIn();
}

}  // namespace lv
