/*
 * Keeps the settings in memory, loads them from the path at construction and writes them on Save;
 * with an empty path nothing is read and Save reports success.
 */
#include "ui/preferences.h"

#include <QGuiApplication>

#include "platform/audio.h"
#include "ui/settings_file.h"

namespace lv {

Preferences::Preferences(QString path, SettingComplaint complain)
    : path_(std::move(path)), complain_(complain ? std::move(complain) : SettingComplaint(ComplainOnStderr)) {
  if (!path_.isEmpty()) values_ = LoadSettings(path_, complain_);
}

void Preferences::Apply(const Settings& s) {
  // Equal settings emit nothing, so listeners react only to real changes.
  if (s == values_) return;
  values_ = s;
  emit changed();
}

bool Preferences::Save() { return path_.isEmpty() || SaveSettings(path_, values_, complain_); }

void FollowSoundSettings(Preferences& preferences, Audio& audio) {
  auto apply = [&preferences, &audio] {
    const Settings& s = preferences.Values();
    audio.SetVolumes(s.effectsVolume, s.radioVolume, s.musicVolume);
    // Recomputed on each settings change and each application state change, so muting follows
    // focus.
    audio.SetMuted(s.muteWhenInactive && QGuiApplication::applicationState() != Qt::ApplicationActive);
  };
  apply();
  QObject::connect(&preferences, &Preferences::changed, &preferences, apply);
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &preferences, apply);
}

}  // namespace lv
