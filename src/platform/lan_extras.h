#pragma once
// The network game's extras beyond its one TCP connection: the host's announcement on the local
// network, the join dialog's list of games heard there, and the port mapping asked of the home
// router. Each sends or listens beyond this computer without the player typing an address, so a
// build says whether they are on (the CMake setting LONEVECTOR_LAN_EXTRAS: on for release and
// package builds, off for test, sanitizer and fuzz builds) and the environment variable of the
// same name, "0" or "1", wins over the build either way.

#include <functional>
#include <string>

namespace lv {

inline constexpr char kLanExtrasVariable[] = "LONEVECTOR_LAN_EXTRAS";

// What this build does when the variable is not set.
bool LanExtrasBuiltIn();

// On or off for this run. A value of the variable other than "0" or "1" is named on `complaint`
// (which may be null) and the build's setting holds.
bool LanExtrasFromEnvironment(const std::function<void(const std::string&)>& complaint);

}  // namespace lv
