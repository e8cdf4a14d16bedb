/*
 * Holds the current settings, loaded from the file at construction when a path is given, and emits
 * changed whenever Apply brings different values; FollowSoundSettings keeps the audio in step with
 * them.
 */
#include "platform/live_settings.h"

#include <QGuiApplication>

#include "platform/audio.h"
#include "platform/settings_file.h"
#include "platform/stderr_line.h"

namespace lv {

LiveSettings::LiveSettings(QString path, SettingComplaint complain)
    : path_(std::move(path)), complain_(complain ? std::move(complain) : SettingComplaint(SayOnStderr)) {
  if (!path_.isEmpty()) values_ = LoadSettings(path_, complain_);
}

void LiveSettings::Apply(const Settings& s) {
  // Equal values emit nothing, so listeners are not woken when the box sets what was there
  // already.
  if (s == values_) return;
  values_ = s;
  emit changed();
}

// Without a path there is nothing to write, and that counts as saved.
bool LiveSettings::Save() { return path_.isEmpty() || SaveSettings(path_, values_, complain_); }

void FollowSoundSettings(LiveSettings& liveSettings, Audio& audio) {
  auto apply = [&liveSettings, &audio] {
    const Settings& s = liveSettings.Values();
    audio.SetVolumes(s.effectsVolume, s.radioVolume, s.musicVolume);
    // Muted only while the option is on and the application is not active.
    audio.SetMuted(s.muteWhenInactive && QGuiApplication::applicationState() != Qt::ApplicationActive);
  };
  // Applied once now, so the audio matches before any change comes.
  apply();
  // With liveSettings as the context, both connections end when it is destroyed.
  QObject::connect(&liveSettings, &LiveSettings::changed, &liveSettings, apply);
  QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, &liveSettings, apply);
}

}  // namespace lv
