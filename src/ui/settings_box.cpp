/*
 * Builds the settings dialog and keeps the live settings equal to what it shows: each control
 * change goes through Changed, which applies Chosen() at once, while Show fills the controls with
 * Changed muted by showing_. before_ keeps the values at opening; Cancel reapplies them, OK
 * applies and saves. Key buttons report the next key pressed to KeyChosen, which refuses unusable
 * or already bound keys and puts the old one back. A volume slider at rest plays a sample through
 * a single-shot timer, and the music preview runs from construction until done.
 */
#include "ui/settings_box.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/live_settings.h"
#include "ui/key_codes.h"

namespace lv {
namespace {

// What the pads do for each action (they are not set here): the first pad flies plane 1.
constexpr const char* kPadButtons[] = {"d-pad or left stick left", "d-pad or left stick right",
                                       "A (south) or right trigger", "Start"};
// Heard while a volume is set: a shout for the effects, a line of the radio for the radio.
constexpr char kEffectsSample[] = "gotthem.wav";
constexpr char kRadioSample[] = "conversation/1/1.wav";
constexpr int kSampleDelayMs = 250;  // a slider dragged along plays its sample once it rests

// Volumes run 0 to 100, Page Up and Page Down moving by 10.
QSlider* VolumeSlider(QWidget* parent, const char* name) {
  auto* slider = new QSlider(Qt::Horizontal, parent);
  slider->setObjectName(QLatin1String(name));
  slider->setRange(0, 100);
  slider->setPageStep(10);
  slider->setMinimumWidth(240);
  return slider;
}

// The slider with its value beside it.
QLayout* WithNumber(QSlider* slider) {
  auto* row = new QHBoxLayout();
  auto* number = new QLabel(slider->parentWidget());
  // Wide enough for "100" plus a margin, so the slider does not shift as the number grows.
  number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("100")) + 4);
  number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The number follows the slider through valueChanged only.
  QObject::connect(slider, &QSlider::valueChanged, number, [number](int value) { number->setNum(value); });
  row->addWidget(slider);
  row->addWidget(number);
  return row;
}

QString KeyText(int code) { return QString::fromStdString(KeyName(code)); }

// A line in red, empty until the box has something to refuse or report.
QLabel* ProblemLine(QWidget* parent, const char* name) {
  auto* line = new QLabel(parent);
  line->setObjectName(QLatin1String(name));
  QPalette warning = line->palette();
  warning.setColor(QPalette::WindowText, QColor(190, 0, 0));
  line->setPalette(warning);
  return line;
}

}  // namespace

KeyButton::KeyButton(QWidget* parent) : QPushButton(parent) {
  // Not auto-default, so focusing it does not make it the button Enter presses in the dialog.
  setAutoDefault(false);
  // A click starts the wait; the next key press, a focus loss or Esc ends it.
  connect(this, &QPushButton::clicked, this, [this] {
    waiting_ = true;
    setText(QStringLiteral("Press a key\u2026"));
  });
}

void KeyButton::ShowKey(int code) {
  code_ = code;
  waiting_ = false;
  setText(KeyText(code));
}

void KeyButton::keyPressEvent(QKeyEvent* event) {
  // Outside the wait, keys act as on any button; Space clicks it, for example.
  if (!waiting_) {
    QPushButton::keyPressEvent(event);
    return;
  }
  if (event->key() == Qt::Key_Escape) {  // Esc always quits the game: it only stops the waiting
    ShowKey(code_);
    return;
  }
  // A held key sends its first press only.
  if (event->isAutoRepeat()) return;
  // A key with no game name is reported as 0, which KeyChosen refuses; both outcomes there end
  // with ShowKey, which ends the wait.
  emit keyPressed(KeyName(GameKeyCode(*event)).empty() ? 0 : GameKeyCode(*event));
}

void KeyButton::focusOutEvent(QFocusEvent* event) {
  // Leaving the button while it waits cancels, keeping the old key.
  if (waiting_) ShowKey(code_);
  QPushButton::focusOutEvent(event);
}

SettingsBox::SettingsBox(LiveSettings& liveSettings, QWidget* parent)
    : QDialog(parent), liveSettings_(liveSettings), before_(liveSettings.Values()) {
  setObjectName(QStringLiteral("dlgSettings"));
  setWindowTitle(QStringLiteral("Settings"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(SoundGroup());
  layout->addWidget(ScreenGroup());
  layout->addWidget(KeysGroup());
  lblSaveProblem = ProblemLine(this, "lblSaveProblem");
  lblSaveProblem->setWordWrap(true);
  lblSaveProblem->hide();
  layout->addWidget(lblSaveProblem);
  layout->addWidget(Buttons());
  // Show runs before FollowChanges connects the controls, so filling them applies nothing and
  // plays no sample.
  Show(before_);
  FollowChanges();
  // The music plays while the box is open, so its volume can be heard; done stops it.
  if (liveSettings_.previewMusic) liveSettings_.previewMusic(true);
  sldEffects->setFocus();
}

QGroupBox* SettingsBox::SoundGroup() {
  auto* sound = new QGroupBox(QStringLiteral("Sound"), this);
  auto* form = new QFormLayout(sound);
  sldEffects = VolumeSlider(sound, "sldEffects");
  sldRadio = VolumeSlider(sound, "sldRadio");
  sldMusic = VolumeSlider(sound, "sldMusic");
  // The label is the slider's buddy, so its & mnemonic focuses the slider.
  auto addVolume = [sound, form](const QString& caption, QSlider* slider) {
    auto* label = new QLabel(caption, sound);
    label->setBuddy(slider);
    form->addRow(label, WithNumber(slider));
  };
  addVolume(QStringLiteral("&Effects (shouts, taunts):"), sldEffects);
  addVolume(QStringLiteral("&Voices and radio:"), sldRadio);
  addVolume(QStringLiteral("&Music:"), sldMusic);
  chkMuteInactive = new QCheckBox(QStringLiteral("Mute while the game is not the active &window"), sound);
  chkMuteInactive->setObjectName(QStringLiteral("chkMuteInactive"));
  form->addRow(chkMuteInactive);
  return sound;
}

QGroupBox* SettingsBox::ScreenGroup() {
  auto* display = new QGroupBox(QStringLiteral("Screen"), this);
  auto* grid = new QGridLayout(display);
  optFullScreen = new QRadioButton(QStringLiteral("&Full screen"), display);
  optFullScreen->setObjectName(QStringLiteral("optFullScreen"));
  optWindow = new QRadioButton(QStringLiteral("A w&indow of"), display);
  optWindow->setObjectName(QStringLiteral("optWindow"));
  spnWidth = new QSpinBox(display);
  spnWidth->setObjectName(QStringLiteral("spnWidth"));
  spnWidth->setRange(kMinWindowWidth, kMaxWindowWidth);
  spnHeight = new QSpinBox(display);
  spnHeight->setObjectName(QStringLiteral("spnHeight"));
  spnHeight->setRange(kMinWindowHeight, kMaxWindowHeight);
  auto* windowRow = new QHBoxLayout();
  windowRow->addWidget(optWindow);
  windowRow->addWidget(spnWidth);
  windowRow->addWidget(new QLabel(QStringLiteral("\u00d7"), display));
  windowRow->addWidget(spnHeight);
  windowRow->addWidget(new QLabel(QStringLiteral("(from the next start)"), display));
  windowRow->addStretch();
  grid->addWidget(optFullScreen, 0, 0);
  grid->addLayout(windowRow, 1, 0);
  chkSubtitles = new QCheckBox(QStringLiteral("S&ubtitles for the voices and the radio"), display);
  chkSubtitles->setObjectName(QStringLiteral("chkSubtitles"));
  grid->addWidget(chkSubtitles, 2, 0);
  return display;
}

QGroupBox* SettingsBox::KeysGroup() {
  auto* keys = new QGroupBox(QStringLiteral("Keys (plane 1)"), this);
  auto* grid = new QGridLayout(keys);
  grid->addWidget(new QLabel(QStringLiteral("<b>Keyboard</b>"), keys), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("<b>Gamepad</b>"), keys), 0, 2);
  // Row i+1 holds action kGameActions[i]; the headers take row 0.
  for (std::size_t i = 0; i < keyButtons.size(); ++i) {
    const GameAction action = kGameActions[i];
    const int row = static_cast<int>(i) + 1;
    keyButtons[i] = new KeyButton(keys);
    keyButtons[i]->setObjectName(QStringLiteral("btnKey") + QLatin1String(ActionName(action)));
    grid->addWidget(new QLabel(QLatin1String(ActionName(action)) + QLatin1Char(':'), keys), row, 0);
    grid->addWidget(keyButtons[i], row, 1);
    grid->addWidget(new QLabel(QLatin1String(kPadButtons[i]), keys), row, 2);
    // The action is captured by value, so each button reports for its own row.
    connect(keyButtons[i], &KeyButton::keyPressed, this,
            [this, action](int code) { KeyChosen(action, code); });
  }
  lblKeyProblem = ProblemLine(keys, "lblKeyProblem");
  // Spans all three columns below the last key row.
  grid->addWidget(lblKeyProblem, static_cast<int>(keyButtons.size()) + 1, 0, 1, 3);
  return keys;
}

QDialogButtonBox* SettingsBox::Buttons() {
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  btnOK = buttons->button(QDialogButtonBox::Ok);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = buttons->button(QDialogButtonBox::Cancel);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnDefaults = buttons->addButton(QStringLiteral("&Restore defaults"), QDialogButtonBox::ResetRole);
  btnDefaults->setObjectName(QStringLiteral("btnDefaults"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btnDefaults, &QPushButton::clicked, this, [this] {
    Settings defaults;
    // The defaults keep the recent addresses, which the box does not show; Show alone applies
    // nothing, so Changed follows.
    defaults.recentAddresses = Chosen().recentAddresses;
    Show(defaults);
    Changed();
  });
  return buttons;
}

// Every control applies at once; a volume also plays its sample once its slider rests.
void SettingsBox::FollowChanges() {
  // One timer for all three sliders: each move restarts it and names its slider, so only the last
  // slider moved plays, 250 ms after it stops.
  sampleTimer_ = new QTimer(this);
  sampleTimer_->setSingleShot(true);
  sampleTimer_->setInterval(kSampleDelayMs);
  connect(sampleTimer_, &QTimer::timeout, this, &SettingsBox::PlaySample);
  for (QSlider* slider : {sldEffects, sldRadio, sldMusic}) {
    connect(slider, &QSlider::valueChanged, this, [this, slider] {
      sampleSlider_ = slider;
      sampleTimer_->start();
      Changed();
    });
  }
  // Both radio buttons fire toggled on a switch, so Changed runs twice with the same values.
  for (QAbstractButton* box :
       std::initializer_list<QAbstractButton*>{chkMuteInactive, chkSubtitles, optFullScreen, optWindow}) {
    connect(box, &QAbstractButton::toggled, this, &SettingsBox::Changed);
  }
  for (QSpinBox* spin : {spnWidth, spnHeight})
    connect(spin, &QSpinBox::valueChanged, this, &SettingsBox::Changed);
}

SettingsBox::~SettingsBox() = default;

void SettingsBox::Show(const Settings& s) {
  // showing_ keeps the signals of each setValue below from reaching Changed.
  showing_ = true;
  sldEffects->setValue(s.effectsVolume);
  sldRadio->setValue(s.radioVolume);
  sldMusic->setValue(s.musicVolume);
  chkMuteInactive->setChecked(s.muteWhenInactive);
  optFullScreen->setChecked(s.fullScreen);
  optWindow->setChecked(!s.fullScreen);
  spnWidth->setValue(s.windowWidth);
  spnHeight->setValue(s.windowHeight);
  chkSubtitles->setChecked(s.subtitles);
  for (std::size_t i = 0; i < keyButtons.size(); ++i) {
    // keys_ holds the keys shown; Chosen writes them back into the settings.
    keys_[i] = KeyOf(s, kGameActions[i]);
    keyButtons[i]->ShowKey(keys_[i]);
  }
  lblKeyProblem->clear();
  showing_ = false;
}

Settings SettingsBox::Chosen() const {
  // Starts from the live values, so fields with no control here, such as recentAddresses, pass
  // through unchanged.
  Settings s = liveSettings_.Values();
  s.effectsVolume = sldEffects->value();
  s.radioVolume = sldRadio->value();
  s.musicVolume = sldMusic->value();
  s.muteWhenInactive = chkMuteInactive->isChecked();
  s.fullScreen = optFullScreen->isChecked();
  s.windowWidth = spnWidth->value();
  s.windowHeight = spnHeight->value();
  s.subtitles = chkSubtitles->isChecked();
  for (std::size_t i = 0; i < keyButtons.size(); ++i) KeyOf(s, kGameActions[i]) = keys_[i];
  return s;
}

void SettingsBox::Changed() {
  if (showing_) return;
  lblKeyProblem->clear();  // a refusal holds only until the next change that is taken
  // The size boxes can be edited only when a window is chosen.
  spnWidth->setEnabled(optWindow->isChecked());
  spnHeight->setEnabled(optWindow->isChecked());
  liveSettings_.Apply(Chosen());  // heard and seen at once; Cancel puts the old values back
}

void SettingsBox::KeyChosen(GameAction action, int code) {
  // The action's value is taken as its index in keyButtons and keys_, matching the order of
  // kGameActions.
  const auto i = static_cast<std::size_t>(static_cast<int>(action));
  if (code == 0) {
    lblKeyProblem->setText(
        QStringLiteral("That key cannot be used: choose a letter, a digit, an arrow, Enter or Space."));
    // Refused: the button goes back to its old key, which ends its wait.
    keyButtons[i]->ShowKey(keys_[i]);
    return;
  }
  const Settings now = Chosen();
  // Checked against the keys this box shows now, keys_ included, not against the saved ones.
  if (const auto clash = KeyClash(now, code, action)) {
    lblKeyProblem->setText(
        QStringLiteral("%1 is already the key for %2: choose another, or change that one first.")
            .arg(KeyText(code), QLatin1String(ActionName(*clash))));
    keyButtons[i]->ShowKey(keys_[i]);
    return;
  }
  lblKeyProblem->clear();
  // Accepted: stored, shown, and applied at once through Changed.
  keys_[i] = code;
  keyButtons[i]->ShowKey(code);
  Changed();
}

void SettingsBox::PlaySample() {
  // Music has no sample; it is heard as the preview for as long as the box is open.
  if (!liveSettings_.playSample || sampleSlider_ == nullptr || sampleSlider_ == sldMusic) return;
  liveSettings_.playSample(sampleSlider_ == sldRadio ? kRadioSample : kEffectsSample);
}

void SettingsBox::done(int result) {
  if (result == QDialog::Accepted) {
    // Applied again, though each change already was, so the values saved are exactly those shown.
    liveSettings_.Apply(Chosen());
    // A file that cannot be written is said here once, where the player looks; OK again closes
    // the box, and the settings hold until the game ends.
    if (!liveSettings_.Save() && lblSaveProblem->isHidden()) {
      lblSaveProblem->setText(
          QStringLiteral("The settings could not be saved to %1. They hold until the game ends; OK again "
                         "closes this box.")
              .arg(QDir::toNativeSeparators(liveSettings_.Path())));
      // Returning keeps the box open; the label now shown makes the next OK skip this branch and
      // close.
      lblSaveProblem->show();
      return;
    }
  } else {
    // Cancel, Esc and closing the window all arrive here as Rejected and restore the values from
    // opening.
    liveSettings_.Apply(before_);
  }
  // The preview stops on both ways out, but not while the save problem keeps the box open.
  if (liveSettings_.previewMusic) liveSettings_.previewMusic(false);
  QDialog::done(result);
}

}  // namespace lv
