// Subtitles: every recording the build makes has its line (or is wordless), and a line shows at
// the bottom of the battlefield while its sound plays and goes with it, at 1280 x 720 and at 4K.
// LV_SHOTS=DIR keeps a picture of each size.

#include <QElapsedTimer>
#include <QtTest>
#include <filesystem>

#include "base/data_folder.h"
#include "game/subtitled_audio.h"
#include "patience.h"
#include "picture/subtitle_painter.h"
#include "platform/live_settings.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

namespace fs = std::filesystem;

// Pixels of the bottom middle of the window that are the subtitle's white letters.
int WhitePixels(const QImage& image) {
  const QRect band(image.width() / 4, image.height() * 3 / 4, image.width() / 2, image.height() / 4);
  int white = 0;
  for (int y = band.top(); y <= band.bottom(); ++y) {
    for (int x = band.left(); x <= band.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      white += c.red() > 245 && c.green() > 245 && c.blue() > 245;
    }
  }
  return white;
}

}  // namespace

class SubtitlesTest : public QObject {
  Q_OBJECT

 private slots:
  void everyRecordingHasItsLineOrIsWordless() {
    const std::string folder = ProgramFolder().toStdString();
    DiskFiles files;
    const SubtitleTable table = LoadSubtitleTable(files, folder);
    QVERIFY(!table.empty());
    int recordings = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(folder) / "sound")) {
      if (entry.path().extension() != ".wav") continue;
      ++recordings;
      const std::string relative = fs::relative(entry.path(), fs::path(folder) / "sound").generic_string();
      QVERIFY2(table.count(relative) == 1, relative.c_str());
    }
    // And no line for a recording that is not there.
    QCOMPARE(static_cast<int>(table.size()), recordings);
    for (const auto& [path, line] : table) {
      QVERIFY2(!line.speaker.empty(), path.c_str());
    }
  }

  void aLineShowsAndClearsWithItsSound_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1280x720") << QSize(1280, 720);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
  }
  void aLineShowsAndClearsWithItsSound() {
    QFETCH(QSize, size);
    LiveSettings liveSettings;
    Settings s;
    s.subtitles = true;
    // A window of the size (the offscreen platform makes a full-screen window its own 800 x 800).
    s.fullScreen = false;
    s.windowWidth = size.width();
    s.windowHeight = size.height();
    liveSettings.Apply(s);
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<SubtitledAudio> audio;
    UiRig rig(ProgramFolder(), {}, nullptr, [&](FrontEndHooks& h) {
      h.liveSettings = &liveSettings;
      h.subtitle = [&audio] { return audio ? QString::fromStdString(audio->Line()) : QString(); };
    });
    DiskFiles files;
    audio = std::make_unique<SubtitledAudio>(
        &rig.services, SubtitleTrack(LoadSubtitleTable(files, rig.g.services.programFolder)),
        rig.g.services.programFolder, [&clock] { return clock.elapsed(); });
    rig.g.services.audio = audio.get();
    rig.screen = QRect(QPoint(0, 0), size);
    rig.startup().menuOnePlayer->trigger();
    WndMain* window = rig.main();
    QTRY_COMPARE(window->size(), size);
    QTest::qWait(200);
    QCOMPARE(WhitePixels(window->grab().toImage()), 0);

    // The base's first line: three seconds or so.
    const std::string line = InDataFolder(rig.g.services.programFolder, data_folder::kConversations / "1" / "2.wav");
    audio->PlayAsync(line);
    QCOMPARE(QString::fromStdString(audio->Line()),
             QStringLiteral("Base: Base here. Radar shows hostiles right above you. Come in."));
    QTRY_VERIFY(WhitePixels(window->grab().toImage()) > 0);
    const QImage shown = window->grab().toImage();
    if (qEnvironmentVariableIsSet("LV_SHOTS")) {
      shown.save(qEnvironmentVariable("LV_SHOTS") +
                 QStringLiteral("/subtitle_%1x%2.png").arg(size.width()).arg(size.height()));
    }
    // Big enough to read: at least a thirtieth of the window's height.
    QVERIFY(SubtitlePixelSize(size.height()) >= size.height() / 30);

    // It goes with its sound.
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(audio->Line()), QString(), kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(WhitePixels(window->grab().toImage()), 0, kPatienceMs);

    // Switched off, nothing shows.
    s.subtitles = false;
    liveSettings.Apply(s);
    audio->PlayAsync(line);
    QTest::qWait(300);
    QCOMPARE(WhitePixels(window->grab().toImage()), 0);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::SubtitlesTest)
#include "test_subtitles.moc"
