#pragma once
// The settings box (Game › Settings… in the title window): the three volumes, silence while the
// game is not the active window, full screen or a window of a chosen size, subtitles, and the
// keys for left, right, fire and pause, each set by pressing it. Volumes are heard as they are
// set; OK keeps everything and writes the file, Cancel puts back what was there.

#include <QDialog>
#include <QPushButton>
#include <array>

#include "title/settings.h"

class QCheckBox;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTimer;

namespace lv {

class LiveSettings;

// A button that shows a key and, once pressed, takes the next key pressed as its new one.
class KeyButton : public QPushButton {
  Q_OBJECT

 public:
  explicit KeyButton(QWidget* parent = nullptr);
  void ShowKey(int code);
  bool Waiting() const { return waiting_; }

 signals:
  void keyPressed(int code);  // the game's key code; 0 for a key that cannot be used

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int code_ = 0;
  bool waiting_ = false;
};

class SettingsBox : public QDialog {
  Q_OBJECT

 public:
  SettingsBox(LiveSettings& liveSettings, QWidget* parent = nullptr);
  ~SettingsBox() override;

  // What the box shows now.
  Settings Chosen() const;
  void Show(const Settings& s);

  QSlider* sldEffects;
  QSlider* sldRadio;
  QSlider* sldMusic;
  QCheckBox* chkMuteInactive;
  QRadioButton* optFullScreen;
  QRadioButton* optWindow;
  QSpinBox* spnWidth;
  QSpinBox* spnHeight;
  QCheckBox* chkSubtitles;
  std::array<KeyButton*, 4> keyButtons;  // in the order of kGameActions
  QLabel* lblKeyProblem;
  QLabel* lblSaveProblem;  // shown when OK could not write the settings file
  QPushButton* btnDefaults;
  QPushButton* btnOK;
  QPushButton* btnCancel;

  void done(int result) override;

 private:
  QGroupBox* SoundGroup();
  QGroupBox* ScreenGroup();
  QGroupBox* KeysGroup();
  QDialogButtonBox* Buttons();
  void FollowChanges();
  void Changed();
  void KeyChosen(GameAction action, int code);
  void PlaySample();

  LiveSettings& liveSettings_;
  Settings before_;
  std::array<int, 4> keys_{};
  QTimer* sampleTimer_;
  QSlider* sampleSlider_ = nullptr;
  bool showing_ = false;
};

}  // namespace lv
