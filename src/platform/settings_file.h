#pragma once
// The settings file: QSettings in INI form at $XDG_CONFIG_HOME/lonevector/lonevector.conf
// (~/.config/lonevector/lonevector.conf when the variable is unset or not an absolute path). A
// file that cannot be read or is no INI file gives every default; a value out of its range gives
// that value's default; each says so in one line on standard error. A folder that cannot be
// written is said once, and the game plays on with what it has.

#include <QString>
#include <functional>
#include <string>

#include "title/settings.h"

namespace lv {

inline constexpr char kSettingsFileName[] = "lonevector.conf";
// A settings file is a few hundred bytes; anything much bigger is not one, and is not read.
inline constexpr qint64 kLongestSettingsFile = 64 * 1024;

// $NAME when it is an absolute path, else $HOME/`fallback` (the XDG base folders' rule).
QString XdgFolder(const char* name, const char* fallback);
QString SettingsPath();  // the file, as above
// $XDG_DATA_HOME/lonevector/best-runs (~/.local/share/... when unset): title/best_runs.h.
QString BestRunsPath();

// The TURN relay's password: a secret, so not in the settings file but in a file of its own beside
// it, "turn-password", which only its owner may read (as ssh keeps its keys). Its first line is the
// password. A file others may read is refused with one line; the password itself is never said.
inline constexpr char kTurnPasswordFileName[] = "turn-password";
std::string LoadTurnPassword(const QString& settingsPath, const SettingComplaint& complain);

// Every line it has to say goes to `complain` (the program's is SayOnStderr, platform/stderr_line.h).
Settings LoadSettings(const QString& path, const SettingComplaint& complain);
// False (and one line) when the folder or the file cannot be written.
bool SaveSettings(const QString& path, const Settings& s, const SettingComplaint& complain);

}  // namespace lv
