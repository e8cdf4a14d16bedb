// The best runs in the windows: a local game that is over is recorded once, with the table marking
// the new run; a network game is not; the title window's menu shows the table. LV_SHOTS=DIR keeps
// a picture of the table over the game window.

#include <QPainter>
#include <QtTest>

#include "title/best_runs.h"
#include "ui/best_runs_box.h"
#include "platform/live_settings.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// Every plane down with no life left: what the game shows as "Game over".
void LoseEveryPlane(Game& g) {
  for (PlayerState& p : g.w.players) {
    p.alive = false;
    p.inGame = false;
    p.lives = 0;
  }
}

QString Cell(const QTableWidget* table, int row, int column) { return table->item(row, column)->text(); }

std::vector<BestRun> Saved(const std::string& path) { return LoadBestRunsFile(path, {}); }

}  // namespace

class BestRunsTableTest : public QObject {
  Q_OBJECT

 private slots:
  void aLocalGameOverIsRecordedOnceAndShownMarked() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("lonevector/best-runs")).toStdString();
    std::vector<BestRun> before;
    AddRun(before, BestRun{RunMode::Single, 9, 400, "2026-01-02"});
    AddRun(before, BestRun{RunMode::Single, 2, 10, "2026-01-03"});
    AddRun(before, BestRun{RunMode::Two, 5, 80, "2026-01-04"});
    QVERIFY(SaveBestRunsFile(path, before, {}));

    // A window of 1280 x 720 (the offscreen platform makes a full-screen window its own 800 x 800).
    LiveSettings liveSettings;
    Settings windowed;
    windowed.fullScreen = false;
    liveSettings.Apply(windowed);
    UiRig rig(ProgramFolder(), {}, nullptr, [&](FrontEndHooks& h) {
      h.bestRunsPath = path;
      h.liveSettings = &liveSettings;
    });
    rig.startup().menuOnePlayer->trigger();
    rig.g.w.levelNumber = 4;
    rig.g.w.runKills = 123;
    // A look, as its timer takes every kLookMs, finds nothing yet: the game goes on.
    auto* recorder = rig.main()->findChild<RunRecorder*>();
    QVERIFY(recorder != nullptr);
    recorder->Look();
    QCOMPARE(Saved(path), before);

    LoseEveryPlane(rig.g);
    auto* box = rig.main()->findChild<BestRunsBox*>();
    QTRY_VERIFY((box = rig.main()->findChild<BestRunsBox*>()) != nullptr);
    QTRY_VERIFY(box->isVisible());
    const std::vector<BestRun> after = Saved(path);
    QCOMPARE(after.size(), before.size() + 1);
    const std::vector<BestRun> single = RunsOf(after, RunMode::Single);
    QCOMPARE(single[1].level, 4);
    QCOMPARE(single[1].kills, 123);
    QCOMPARE(QString::fromStdString(single[1].date), QDate::currentDate().toString(Qt::ISODate));
    QVERIFY(Cell(box->tblSingle, 1, 0).contains(QStringLiteral("new")));
    QVERIFY(!Cell(box->tblSingle, 0, 0).contains(QStringLiteral("new")));
    QCOMPARE(Cell(box->tblSingle, 1, 2), QStringLiteral("123"));
    QCOMPARE(Cell(box->tblTwo, 0, 1), QStringLiteral("5"));

    if (qEnvironmentVariableIsSet("LV_SHOTS")) {
      QImage shot = rig.main()->grab().toImage();
      QPainter painter(&shot);
      painter.drawPixmap(box->geometry().topLeft() - rig.main()->geometry().topLeft(), box->grab());
      painter.end();
      shot.save(qEnvironmentVariable("LV_SHOTS") + QStringLiteral("/best_runs.png"));
    }

    // Closed, it does not come again, and the run is counted once.
    box->btnClose->click();
    QTRY_VERIFY(rig.main()->findChild<BestRunsBox*>() == nullptr);
    recorder->Look();
    QVERIFY(rig.main()->findChild<BestRunsBox*>() == nullptr);
    QCOMPARE(Saved(path).size(), after.size());
  }

  void aNetworkGameIsNotCounted() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("best-runs")).toStdString();
    UiRig rig(ProgramFolder(), {}, nullptr, [&path](FrontEndHooks& h) { h.bestRunsPath = path; });
    rig.startup().menuNetworkGame->trigger();
    rig.frontEnd->Network()->btnNetwork_Create->click();
    LoseEveryPlane(rig.g);
    // What a recorder's timer would do; a network game has none.
    if (auto* recorder = rig.main()->findChild<RunRecorder*>()) recorder->Look();
    QVERIFY(rig.main()->findChild<BestRunsBox*>() == nullptr);
    QVERIFY(!QFile::exists(QString::fromStdString(path)));
  }

  void theTitleWindowsMenuShowsTheTable() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("best-runs")).toStdString();
    std::vector<BestRun> runs;
    AddRun(runs, BestRun{RunMode::Two, 3, 33, "2026-05-05"});
    QVERIFY(SaveBestRunsFile(path, runs, {}));
    UiRig rig(ProgramFolder(), {}, nullptr, [&path](FrontEndHooks& h) { h.bestRunsPath = path; });
    auto* item = rig.startup().findChild<QAction*>(QStringLiteral("mi_BestRuns"));
    QVERIFY(item != nullptr);
    item->trigger();
    auto* box = rig.startup().findChild<BestRunsBox*>();
    QVERIFY(box != nullptr);
    QCOMPARE(Cell(box->tblTwo, 0, 2), QStringLiteral("33"));
    QCOMPARE(Cell(box->tblSingle, 0, 1), QString());
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::BestRunsTableTest)
#include "test_best_runs_table.moc"
