#include "platform/settings_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace lv {

QString XdgFolder(const char* name, const char* fallback) {
  const QString set = qEnvironmentVariable(name);
  if (!set.isEmpty() && QDir::isAbsolutePath(set)) return QDir::cleanPath(set);
  return QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + QLatin1String(fallback));
}

QString SettingsPath() {
  return XdgFolder("XDG_CONFIG_HOME", ".config") + QStringLiteral("/lonevector/") +
         QLatin1String(kSettingsFileName);
}

namespace {

// The keys ("group/key") whose value is written in QSettings' "@Type(...)" form, which would make
// QSettings decode binary data of its own choosing.
QStringList EncodedKeys(const QString& text) {
  QStringList keys;
  QString group;
  for (QString line : text.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      group = line.mid(1, line.size() - 2).trimmed();
      continue;
    }
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals <= 0 || !line.mid(equals + 1).trimmed().startsWith(QLatin1Char('@'))) continue;
    const QString key = line.left(equals).trimmed();
    keys.append(group.isEmpty() || group == QStringLiteral("General") ? key : group + QLatin1Char('/') + key);
  }
  return keys;
}

}  // namespace

QString BestRunsPath() {
  return XdgFolder("XDG_DATA_HOME", ".local/share") + QStringLiteral("/lonevector/best-runs");
}

Settings LoadSettings(const QString& path, const SettingComplaint& complain) {
  const std::string named = path.toStdString();
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) return Settings{};  // no file: every default, in silence
  auto allDefaults = [&](const std::string& why) {
    complain(named + " " + why + "; using the default settings");
    return Settings{};
  };
  // Only a regular file is read: a pipe or a device could hold the game up for ever.
  if (!info.isFile()) return allDefaults("is not a regular file");
  if (info.size() > kLongestSettingsFile) {
    return allDefaults("is longer than " + std::to_string(kLongestSettingsFile) + " bytes");
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return allDefaults("cannot be read (" + file.errorString().toStdString() + ")");
  const QByteArray text = file.read(kLongestSettingsFile + 1);
  file.close();
  if (!LooksLikeIni(std::string_view(text.constData(), static_cast<std::size_t>(text.size())))) {
    return allDefaults("is not an INI file");
  }
  QSettings ini(path, QSettings::IniFormat);
  if (ini.status() != QSettings::NoError) return allDefaults("cannot be read as an INI file");
  const QStringList encoded = EncodedKeys(QString::fromUtf8(text));
  const SettingLookup lookup = [&ini, &encoded](std::string_view key) -> std::optional<std::string> {
    const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
    if (!ini.contains(name)) return std::nullopt;
    // Never decoded: none of the game's values is written that way.
    if (encoded.contains(name, Qt::CaseInsensitive)) return std::string("(an encoded value)");
    const QVariant value = ini.value(name);
    // A value with a comma reads as a list, and "@Type(...)" as some other type: neither is ours.
    if (value.typeId() != QMetaType::QString) return std::string("(a ") + value.typeName() + ")";
    return value.toString().toStdString();
  };
  return ReadSettings(lookup, [&](const std::string& line) { complain(named + ": " + line); });
}

bool SaveSettings(const QString& path, const Settings& s, const SettingComplaint& complain) {
  const std::string named = path.toStdString();
  const QFileInfo info(path);
  if (!QDir().mkpath(info.absolutePath())) {
    complain("cannot write " + named + ": its folder cannot be made; the settings last until the game ends");
    return false;
  }
  if (info.exists() && !info.isFile()) {
    complain("cannot write " + named + ": it is not a regular file; the settings last until the game ends");
    return false;
  }
  QSettings ini(path, QSettings::IniFormat);
  for (const auto& [key, value] : WriteSettings(s)) {
    ini.setValue(QString::fromStdString(key), QString::fromStdString(value));
  }
  ini.sync();
  if (ini.status() != QSettings::NoError) {
    complain("cannot write " + named + "; the settings last until the game ends");
    return false;
  }
  return true;
}

std::string LoadTurnPassword(const QString& settingsPath, const SettingComplaint& complain) {
  const QString path = QFileInfo(settingsPath).absolutePath() + QLatin1Char('/') + QLatin1String(kTurnPasswordFileName);
  QFile file(path);
  if (!file.exists()) return {};
  const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
  if (file.permissions() & others) {
    complain(path.toStdString() + " can be read by other users: not used (chmod 600 it)");
    return {};
  }
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray line = file.read(512).split('\n').value(0).trimmed();
  return line.toStdString();
}

}  // namespace lv
