#pragma once
// The settings while the game runs: read from the settings file at start, changed by the settings
// box (at once, so that a volume is heard as it is set), written back when the box closes with OK.
// Whatever shows or plays something the player can set asks here.

#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "title/settings.h"

namespace lv {

class Audio;

class LiveSettings : public QObject {
  Q_OBJECT

 public:
  // `path` may be empty: nothing is read or written (tests, and the defaults of a game without
  // a settings file). Complaints go to `complain`, by default standard error.
  explicit LiveSettings(QString path = {}, SettingComplaint complain = {});

  const Settings& Values() const { return values_; }
  const QString& Path() const { return path_; }
  // The values take effect at once; nothing is written.
  void Apply(const Settings& s);
  // Writes the values to the file; false (and one line) when it cannot.
  bool Save();

  // The settings box's samples: a recording to hear a volume by, the music on or off. May be null.
  std::function<void(const std::string& relativePath)> playSample;
  std::function<void(bool on)> previewMusic;

 signals:
  void changed();

 private:
  QString path_;
  SettingComplaint complain_;
  Settings values_;
};

// The volumes follow the settings, and with "mute when the window loses focus" every sound is
// silent while no window of the game is active.
void FollowSoundSettings(LiveSettings& liveSettings, Audio& audio);

}  // namespace lv
