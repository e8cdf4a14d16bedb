// The about box: its look and texts, the animation drawn as the model moves it, "OK" (also
// before the end) and the second showing.

#include <QElapsedTimer>
#include <QtTest>

#include "patience.h"
#include "ui/wnd_about.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

constexpr int kPx = 15;

WndAbout* OpenAbout(UiRig& rig) {
  rig.startup().menuAboutGame->trigger();
  return rig.frontEnd->About();
}

// Whether a picture of the box stands and shows where the animation has it, in pixels.
bool Drawn(QLabel* picture, const AboutPicture& model) {
  return picture->geometry() ==
             QRect(model.Left / kPx, model.Top / kPx, model.Width / kPx, model.Height / kPx) &&
         picture->isVisibleTo(picture->parentWidget()) == model.Visible;
}

}  // namespace

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void theBoxLooksAsDesigned() {
    UiRig rig;
    const QImage title = rig.startup().titlePicture->grab().toImage();
    WndAbout* about = OpenAbout(rig);
    QVERIFY(about != nullptr && about->isVisible());
    QVERIFY(!rig.startup().isEnabled());
    QVERIFY2(rig.startup().titlePicture->grab().toImage() == title, "the title picture greyed behind the box");
    QCOMPARE(about->windowTitle(), QStringLiteral("About the game"));
    QCOMPARE(about->size(), QSize(5505 / kPx, 4830 / kPx));
    QVERIFY(!(about->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(about->windowFlags() & Qt::WindowMinMaxButtonsHint));
    QVERIFY(about->font().bold());
    QCOMPARE(about->titleLabel->text(), QStringLiteral(".:: Lone Vector ::."));
    QCOMPARE(about->buildLabel->text(), QStringLiteral("build #6"));
    QCOMPARE(about->creditsLabel->text().split(QLatin1Char('\n')),
             QStringList({"Programming", "--", "Tobin Ashgrove", "", "", "Game Music", "--", "Emil Brell",
                          "Hugo Brell", "Tobin Ashgrove"}));
    QCOMPARE(about->graphicsLabel->text().split(QLatin1Char('\n')), QStringList({"Graphics", "--", "Hugo Brell"}));
    QCOMPARE(about->btnOK->text(), QStringLiteral("OK"));
    QCOMPARE(about->focusWidget(), about->btnOK);
    QCOMPARE(about->btnOK->geometry(), QRect(2280 / kPx, 4200 / kPx, 735 / kPx, 375 / kPx));
    for (QLabel* picture : {about->aPlayer, about->aLaser, about->aEnemy, about->aEnemy2}) {
      QVERIFY(!picture->pixmap().isNull());
      QCOMPARE(picture->focusPolicy(), Qt::NoFocus);
    }
    QVERIFY(about->stepTimer->isActive());
    QCOMPARE(about->stepTimer->interval(), 50);
    // The desktop's close does not close it: "OK" is the only way out.
    about->close();
    QVERIFY(about->isVisible());
  }

  void everyStepIsDrawnWhereTheAnimationStands() {
    UiRig rig;
    WndAbout* about = OpenAbout(rig);
    // Driven by hand here; the event loop does not run, so the real timer adds no step.
    for (int tick = 0; tick <= 43; ++tick) {
      if (tick > 0) about->Step();
      const AboutAnimation& a = about->Animation();
      const QByteArray when = "after tick " + QByteArray::number(tick);
      QVERIFY2(Drawn(about->aPlayer, a.aPlayer), when);
      QVERIFY2(Drawn(about->aLaser, a.aLaser), when);
      QVERIFY2(Drawn(about->aEnemy, a.aEnemy), when);
      QVERIFY2(Drawn(about->aEnemy2, a.aEnemy2), when);
      QCOMPARE(about->stepTimer->isActive(), tick < 43);
    }
    QCOMPARE(about->Animation().aEnemy2.Visible, false);
  }

  void okBeforeTheEndLetsTheAnimationFinishUnseen() {
    UiRig rig;
    QElapsedTimer started;
    started.start();
    WndAbout* about = OpenAbout(rig);
    about->btnOK->click();
    QVERIFY(!about->isVisible());
    QVERIFY(rig.startup().isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!about->stepTimer->isActive(), kPatienceMs);
    QVERIFY2(started.elapsed() >= 2100, "43 ticks of 50 ms");  // 2.15 s, with the timer's own slack
    // The second showing: the same box, the plane alone, nothing moving.
    QCOMPARE(OpenAbout(rig), about);
    QVERIFY(about->isVisible());
    QVERIFY(!rig.startup().isEnabled());
    QCOMPARE(about->buildLabel->text(), QStringLiteral("build #6"));
    QVERIFY(about->aPlayer->isVisible());
    for (QLabel* gone : {about->aLaser, about->aEnemy, about->aEnemy2}) QVERIFY(!gone->isVisible());
    QTest::qWait(200);
    QVERIFY(!about->stepTimer->isActive());
    QTest::keyClick(about->btnOK, Qt::Key_Space);
    QVERIFY(!about->isVisible());
    QVERIFY(rig.startup().isEnabled());
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::AboutBoxTest)
#include "test_about_box.moc"
