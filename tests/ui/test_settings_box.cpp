// The settings file as the game reads and writes it, and the settings box: hostile files give
// defaults and a line each, a folder that cannot be written leaves the game playing, the box
// applies at once and writes on OK, and a remapped key flies the plane.

#include <sys/stat.h>

#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QtTest>

#include "game/controls.h"
#include "platform/live_settings.h"
#include "platform/settings_file.h"
#include "ui/settings_box.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// Collects every line the settings code reports. The callback from Sink points at this object, so
// it may only be called while this object lives; each test declares it before the loader or
// LiveSettings that is given it.
struct Complaints {
  std::vector<std::string> lines;
  SettingComplaint Sink() {
    return [this](const std::string& line) { lines.push_back(line); };
  }
};

// Replaces the file's whole content. The QFile closes when the helper returns, so the bytes are on
// disk before the caller reads the path. A failed QVERIFY here returns from this helper only.
void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class SettingsBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row holds raw file bytes and the fragment the single complaint must contain besides the
  // file name. The rows cover a value out of range, a wrong type, a list, a Qt @Variant
  // serialization, binary bytes, plain words and an oversized file.
  void hostileFilesGiveDefaultsAndOneLineEach_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("named");  // what the one line names besides the file
    QTest::newRow("out of range") << QByteArray("[sound]\nmusic=300\n") << "sound/music";
    QTest::newRow("wrong type") << QByteArray("[display]\nsubtitles=maybe\n") << "display/subtitles";
    QTest::newRow("a list") << QByteArray("[sound]\neffects=1, 2\n") << "sound/effects";
    QTest::newRow("encoded") << QByteArray("[sound]\nradio=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x1)\n")
                             << "sound/radio";
    QTest::newRow("not ini") << QByteArray(
                                    "\x7f"
                                    "ELF\x02\x01\x01\0\0\0",
                                    10)
                             << "not an INI file";
    QTest::newRow("words") << QByteArray("music loud please\n") << "not an INI file";
    // Ten bytes past the limit, all 'a', so the size check is what must complain ("longer than"),
    // not the parser.
    QTest::newRow("too long") << QByteArray(int(kLongestSettingsFile) + 10, 'a') << "longer than";
  }
  // For every row, loading must give exactly the defaults and exactly one line. That line must
  // name both the file and the row's key or reason, so the player can find what was wrong.
  void hostileFilesGiveDefaultsAndOneLineEach() {
    QFETCH(QByteArray, text);
    QFETCH(QString, named);
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kSettingsFileName));
    Write(path, text);
    Complaints complaints;
    QCOMPARE(LoadSettings(path, complaints.Sink()), Settings{});
    QCOMPARE(complaints.lines.size(), std::size_t{1});
    const QString line = QString::fromStdString(complaints.lines[0]);
    QVERIFY2(line.contains(QLatin1String(kSettingsFileName)) && line.contains(named), qPrintable(line));
  }

  // A folder or a pipe where the file should be: read as no file, without waiting for a writer.
  void somethingOtherThanAFileIsNotOpened() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kSettingsFileName));
    // A named pipe opened for reading blocks until a writer appears. LoadSettings returning here
    // shows it refused to open the pipe rather than waiting.
    QVERIFY(mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    Complaints complaints;
    QCOMPARE(LoadSettings(path, complaints.Sink()), Settings{});
    QCOMPARE(complaints.lines.size(), std::size_t{1});
    QFile::remove(path);
    // The pipe is replaced by a folder of the same name. The complaints keep piling into the same
    // list, so the expected counts run 1, 2, 3.
    QVERIFY(QDir(dir.path()).mkdir(QLatin1String(kSettingsFileName)));
    QCOMPARE(LoadSettings(path, complaints.Sink()), Settings{});
    QCOMPARE(complaints.lines.size(), std::size_t{2});
    // Writing there fails with a line, too.
    QVERIFY(!SaveSettings(path, Settings{}, complaints.Sink()));
    QCOMPARE(complaints.lines.size(), std::size_t{3});
  }

  void aMissingFileIsSilentAndWhatIsSavedComesBack() {
    QTemporaryDir dir;
    // Two folders on this path do not exist yet. The missing file must load as defaults with no
    // line, and the later save must create both folders for the round trip to succeed.
    const QString path =
        dir.filePath(QStringLiteral("deeper/lonevector/") + QLatin1String(kSettingsFileName));
    Complaints complaints;
    QCOMPARE(LoadSettings(path, complaints.Sink()), Settings{});
    Settings s;
    s.musicVolume = 20;
    s.subtitles = true;
    s.keyFire = 'F';
    s.recentAddresses = {"192.0.2.3", "2001:db8::2"};
    QVERIFY(SaveSettings(path, s, complaints.Sink()));
    QCOMPARE(LoadSettings(path, complaints.Sink()), s);
    QVERIFY(complaints.lines.empty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Beyond the round trip, the file must be readable INI text with the volume under [sound].
    QVERIFY2(text.contains("[sound]") && text.contains("music=20"), text.constData());
  }

  void theFileLivesUnderXdgConfigHome() {
    // An absolute XDG_CONFIG_HOME becomes the base folder. A relative one is ignored, and the path
    // falls back to .config under the home folder.
    qputenv("XDG_CONFIG_HOME", "/tmp/lv-config");
    QCOMPARE(SettingsPath(), QStringLiteral("/tmp/lv-config/lonevector/lonevector.conf"));
    qputenv("XDG_CONFIG_HOME", "relative/is/ignored");
    QVERIFY(SettingsPath().endsWith(QStringLiteral("/.config/lonevector/lonevector.conf")));
    QVERIFY(SettingsPath().startsWith(QDir::homePath()));
  }

  // The folder cannot be made (a file stands where it should be, which stops root as well): one line,
  // and the game goes on with what was chosen.
  void anUnwritableFolderLeavesTheSettingsForThisRun() {
    QTemporaryDir dir;
    // A plain file takes the folder's name, so making the folder fails whatever the permissions
    // are.
    Write(dir.filePath(QStringLiteral("lonevector")), "a file, not a folder");
    Complaints complaints;
    LiveSettings liveSettings(dir.filePath(QStringLiteral("lonevector/lonevector.conf")), complaints.Sink());
    Settings s = liveSettings.Values();
    s.musicVolume = 10;
    liveSettings.Apply(s);
    // Saving fails with one line naming the file, yet Values still holds the volume that was
    // applied.
    QVERIFY(!liveSettings.Save());
    QCOMPARE(complaints.lines.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(complaints.lines[0]).contains(QLatin1String(kSettingsFileName)));
    QCOMPARE(liveSettings.Values().musicVolume, 10);
  }

  void theBoxAppliesAtOnceRefusesAClashAndWritesOnOk() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kSettingsFileName));
    LiveSettings liveSettings(path);
    std::vector<std::string> samples;
    liveSettings.playSample = [&samples](const std::string& sample) { samples.push_back(sample); };
    UiRig rig(ProgramFolder(), {}, nullptr,
              [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    // The box is opened through the menu action, the same way the player opens it.
    auto* item = rig.startup().findChild<QAction*>(QStringLiteral("mi_Settings"));
    QVERIFY(item != nullptr);
    item->trigger();
    auto* box = rig.startup().findChild<SettingsBox*>();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());

    // A slider change reaches the live settings at once, before OK or Cancel.
    box->sldMusic->setValue(30);
    QCOMPARE(liveSettings.Values().musicVolume, 30);  // heard at once
    // Moving the radio slider plays a sample. QTRY waits because the sample may arrive after
    // setValue returns.
    box->sldRadio->setValue(70);
    QTRY_COMPARE(samples.size(), std::size_t{1});
    QCOMPARE(samples.back(), std::string("conversation/1/1.wav"));

    // Fire on Left's key is refused and said; a free key is taken.
    KeyButton* fire = box->keyButtons[2];
    // The click starts key capture on the fire button. Left is already taken by another action, so
    // the box names the clash and keyFire keeps the value it had.
    QTest::mouseClick(fire, Qt::LeftButton);
    QTest::keyClick(fire, Qt::Key_Left);
    QVERIFY(box->lblKeyProblem->text().contains(QStringLiteral("Left")));
    QCOMPARE(box->Chosen().keyFire, 13);
    // Any change the box accepts clears the refusal's line.
    box->sldEffects->setValue(90);  // a change that is taken ends the refusal's line
    QCOMPARE(box->lblKeyProblem->text(), QString());
    QTest::mouseClick(fire, Qt::LeftButton);
    QTest::keyClick(fire, Qt::Key_F);
    QCOMPARE(box->Chosen().keyFire, int('F'));
    QCOMPARE(fire->text(), QStringLiteral("F"));

    // Defaults resets the box's choice to Settings{}. Then two changes are made and OK closes the
    // box, which writes the file. The file as reread must equal the live values.
    box->btnDefaults->click();
    QCOMPARE(box->Chosen(), Settings{});
    box->sldMusic->setValue(40);
    box->chkSubtitles->setChecked(true);
    box->btnOK->click();
    QTRY_VERIFY(rig.startup().findChild<SettingsBox*>() == nullptr);
    Settings written = LoadSettings(path, {});
    QCOMPARE(written.musicVolume, 40);
    QVERIFY(written.subtitles);
    QCOMPARE(liveSettings.Values(), written);
  }

  // OK with a file that cannot be written: the box says so and stays; OK again closes it, and the
  // chosen settings hold for this run.
  void aFileThatCannotBeSavedIsSaidInTheBox() {
    // The same blocked folder as before, this time reached through the box. The first OK keeps the
    // box open and shows the save problem. The second OK closes it anyway, and the chosen volume
    // stays for this run.
    QTemporaryDir dir;
    Write(dir.filePath(QStringLiteral("lonevector")), "a file, not a folder");
    Complaints complaints;
    LiveSettings liveSettings(dir.filePath(QStringLiteral("lonevector/lonevector.conf")), complaints.Sink());
    UiRig rig(ProgramFolder(), {}, nullptr,
              [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    rig.startup().findChild<QAction*>(QStringLiteral("mi_Settings"))->trigger();
    auto* box = rig.startup().findChild<SettingsBox*>();
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    box->sldMusic->setValue(20);
    box->btnOK->click();
    QVERIFY(box->isVisible());
    QVERIFY(box->lblSaveProblem->isVisible());
    QVERIFY(box->lblSaveProblem->text().contains(QStringLiteral("lonevector.conf")));
    box->btnOK->click();
    QTRY_VERIFY(rig.startup().findChild<SettingsBox*>() == nullptr);
    QCOMPARE(liveSettings.Values().musicVolume, 20);
  }

  // Effects are applied at once while the box is open. Cancel puts the live values back to what
  // they were before the box opened, here Settings{}.
  void cancelPutsBackWhatWasThere() {
    LiveSettings liveSettings;
    UiRig rig(ProgramFolder(), {}, nullptr,
              [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    rig.startup().findChild<QAction*>(QStringLiteral("mi_Settings"))->trigger();
    auto* box = rig.startup().findChild<SettingsBox*>();
    box->sldEffects->setValue(5);
    QCOMPARE(liveSettings.Values().effectsVolume, 5);
    box->btnCancel->click();
    QCOMPARE(liveSettings.Values(), Settings{});
  }

  // Left is moved to 'A' and fire to Space. One press of A moves the plane 450 left. The old Left
  // key and the old Return key then do nothing. One Space press fires one laser, which moves
  // laserCursor to 1.
  void aRemappedKeyFliesThePlane() {
    LiveSettings liveSettings;
    Settings s;
    s.keyLeft = 'A';
    s.keyFire = kKeySpace;
    liveSettings.Apply(s);
    UiRig rig(ProgramFolder(), {}, nullptr,
              [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    rig.startup().menuOnePlayer->trigger();
    WndMain* window = rig.main();
    Sprite* plane = rig.g.w.sprites[SpriteKind::Plane].Get(0);
    const std::int32_t start = plane->Left();
    QTest::keyClick(window, Qt::Key_A);
    QCOMPARE(plane->Left(), start - 450);
    QTest::keyClick(window, Qt::Key_Left);  // its old key does nothing now
    QCOMPARE(plane->Left(), start - 450);
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(rig.g.w.laserCursor, 1);
    QTest::keyClick(window, Qt::Key_Return);
    QCOMPARE(rig.g.w.laserCursor, 1);
  }
};

}  // namespace lv::test

// QTEST_MAIN creates the application and runs each private slot in turn. The _data slot feeds its
// rows to the test of the same name.
QTEST_MAIN(lv::test::SettingsBoxTest)
#include "test_settings_box.moc"
