// The startup window, its menu and every way from a menu choice into the game window.

#include <QCloseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QtTest>

#include "game/game_file.h"
#include "picture/sprite_art.h"
#include "ui/wnd_network.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// The three mode flags a menu choice must leave on the game, in the order ExpectMode compares
// them.
struct Flags {
  bool twoPlayersLocal, networkGame, isHost;
};

// Compares each of the game's mode flags with the expected one. QCOMPARE returns only from this
// helper on a mismatch, so the calling test records the failure and goes on to its next check.
void ExpectMode(const Game& g, Flags expected) {
  QCOMPARE(g.w.mode.twoPlayersLocal, expected.twoPlayersLocal);
  QCOMPARE(g.w.mode.networkGame, expected.networkGame);
  QCOMPARE(g.w.mode.isHost, expected.isHost);
}

// The ids of the title picture's groups that matter.
QStringList Subjects(const QString& file) {
  // A file that cannot be opened gives an empty list, and the caller's check for the three
  // required ids then fails, naming the first missing one.
  QFile svg(file);
  if (!svg.open(QIODevice::ReadOnly)) return {};
  QStringList found;
  QXmlStreamReader xml(&svg);
  while (!xml.atEnd()) {
    // Every start element counts, whatever its tag, and ids beginning with "subject" are collected
    // in document order.
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const QString id = xml.attributes().value(QStringLiteral("id")).toString();
    if (id.startsWith(QStringLiteral("subject"))) found.push_back(id);
  }
  return found;
}

// Delivers a close event straight to the window's handler, as the desktop would, so the program's
// own close handling runs.
void Close(QWidget* window) {
  QCloseEvent event;
  QApplication::sendEvent(window, &event);
}

}  // namespace

class FrontEndTest : public QObject {
  Q_OBJECT

 private slots:
  // The window comes from UiRig, which shows it at kScreen.
  void startupWindowLooksAsDesigned() {
    UiRig rig;
    WndStartup& w = rig.startup();
    QVERIFY(w.isVisible());
    QVERIFY(w.isEnabled());
    QCOMPARE(w.windowTitle(), QStringLiteral(".:: Lone Vector ::."));
    QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(w.geometry(), kScreen);
    QCOMPARE(w.titlePicture->geometry(), kScreen);
    QCOMPARE(w.lblNews->geometry(), QRect(8, 8, 593, 73));
    QCOMPARE(w.lblNews->text(), QString());
    QCOMPARE(w.lblNews->palette().color(QPalette::Window), QColor(128, 0, 128));
    QCOMPARE(w.lblNews->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(w.lblNews->font().bold());
    QVERIFY(w.lblNews->wordWrap());
    QCOMPARE(w.lblNews->textFormat(), Qt::PlainText);
    QCOMPARE(rig.g.w.debugMode, false);
    QCOMPARE(rig.g.w.buildNumber, std::int16_t{6});
    const QPalette bar = w.menuBar()->palette();
    // Equal background and text colours would leave the menu unreadable.
    QVERIFY2(bar.color(QPalette::Window) != bar.color(QPalette::WindowText), "menu text readable");
  }

  // What the title picture is about (the planes, the name, the enemies: its groups named
  // "subject...") lies neither under the news box nor in the strip at the bottom that the menu bar
  // pushes off the screen, from 800 x 600 to 8K.
  void theTitlePictureKeepsClearOfTheNewsAndTheMenuBar_data() {
    // One row per screen size, named for example "1920 x 1080".
    QTest::addColumn<QSize>("screen");
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 720), QSize(1920, 1080),
                             QSize(2560, 1080), QSize(3840, 2160), QSize(7680, 4320)}) {
      QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()))) << size;
    }
  }
  void theTitlePictureKeepsClearOfTheNewsAndTheMenuBar() {
    QFETCH(QSize, screen);
    // Built directly rather than through UiRig, so each row gets a window of its own size.
    WndStartup w(QRect(QPoint(0, 0), screen), ProgramFolder());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The picture and the news box are children of the client area, below the menu bar.
    const QRectF shown = QRectF(w.centralWidget()->rect()) & QRectF(w.titlePicture->geometry());
    const QRectF news = w.lblNews->geometry();

    const QString file = ArtFile(ProgramFolder(), "title.svg");
    QSvgRenderer renderer(file);
    QVERIFY(renderer.isValid());
    const QSizeF picture = renderer.viewBoxF().size();
    // Scales view-box units to the widget's pixels, then shifts by the widget's position. For
    // example, a view box twice the widget's width halves every x before the picture's left edge
    // is added.
    const QTransform onScreen = QTransform::fromScale(w.titlePicture->width() / picture.width(),
                                                      w.titlePicture->height() / picture.height()) *
                                QTransform::fromTranslate(w.titlePicture->x(), w.titlePicture->y());
    const QStringList subjects = Subjects(file);
    // Requiring these ids keeps an empty or renamed picture from passing with nothing checked.
    for (const char* needed : {"subject_plane0", "subject_plane1", "subject_title"}) {
      QVERIFY2(subjects.contains(QLatin1String(needed)), needed);
    }
    for (const QString& id : subjects) {
      // The element's own bounds are mapped through its transform into document units, then onto
      // the window.
      const QRectF where =
          onScreen.mapRect(renderer.transformForElement(id).mapRect(renderer.boundsOnElement(id)));
      const QString place = QStringLiteral("%1 at %2,%3 to %4,%5")
                                .arg(id)
                                .arg(where.left())
                                .arg(where.top())
                                .arg(where.right())
                                .arg(where.bottom());
      // The news box geometry is in the same client-area frame as the mapped element.
      QVERIFY2(!where.intersects(news), qPrintable(place + QStringLiteral(" is under the news box")));
      QVERIFY2(shown.contains(where), qPrintable(place + QStringLiteral(" is not all on the screen")));
    }
  }

  // Each row gives an action's object name, its text and the object name of the menu holding it.
  // An empty menu means the action sits on the menu bar itself.
  void menuHoldsEveryItemInItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("menu");
    auto row = [](const char* name, const char* text, const char* menu) {
      QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(text) << QString::fromUtf8(menu);
    };
    row("mnuGame", "&Game", "");
    row("mnuoptNew", "&New", "mnuGame");
    row("mi_Standalone_1PL", "&Single-player game", "mnuoptNew");
    row("mi_Multiplayer", "&Multi-player game", "mnuoptNew");
    row("mi_Standalone_2PL", "Play with 2 players on &1 computer", "mi_Multiplayer");
    row("mi_Network", "Play &network game", "mi_Multiplayer");
    // Separators have empty text.
    row("mi_line1", "", "mnuGame");
    row("mi_Quit", "&Quit", "mnuGame");
    row("mnuoptAbout", "&About", "");
    row("mi_About_Game", "About the &game...", "mnuoptAbout");
    row("mi_line2", "", "mnuoptAbout");
    row("mi_About_Corvane", "&Corvane on the web...", "mnuoptAbout");
  }
  void menuHoldsEveryItemInItsPlace() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, menu);
    UiRig rig;
    // findChild searches every descendant of the startup window by object name.
    QAction* action = rig.startup().findChild<QAction*>(name);
    QVERIFY2(action != nullptr, qPrintable(name));
    QCOMPARE(action->text(), text);
    // Empty text is expected exactly when the action is a separator.
    QCOMPARE(action->isSeparator(), text.isEmpty());
    QVERIFY(action->isEnabled());
    QVERIFY(action->isVisible());
    QVERIFY(action->shortcut().isEmpty());
    // Only widgets count as holders, and if several are found the last one is kept.
    const QList<QObject*> holders = action->associatedObjects();
    QWidget* holder = nullptr;
    for (QObject* candidate : holders) {
      if (auto* widget = qobject_cast<QWidget*>(candidate)) holder = widget;
    }
    QVERIFY(holder != nullptr);
    if (menu.isEmpty()) {
      QVERIFY(qobject_cast<QMenuBar*>(holder) != nullptr);
    } else {
      // For example, "mi_Network" must be held by the submenu whose object name is
      // "mi_Multiplayer".
      QCOMPARE(holder->objectName(), menu);
    }
  }

  void singleAndTwoPlayerGamesHideTheStartupWindow_data() {
    QTest::addColumn<bool>("twoPlayers");
    QTest::newRow("single player") << false;
    QTest::newRow("two players on one computer") << true;
  }
  void singleAndTwoPlayerGamesHideTheStartupWindow() {
    QFETCH(bool, twoPlayers);
    UiRig rig;
    (twoPlayers ? rig.startup().menuTwoPlayers : rig.startup().menuOnePlayer)->trigger();
    // Neither game type is a network game. For the two-player row this expects {true, false,
    // false}.
    ExpectMode(rig.g, {twoPlayers, false, false});
    QVERIFY(!rig.startup().isVisible());
    QVERIFY(rig.main() != nullptr && rig.main()->isVisible());
    QCOMPARE(rig.g.w.levelNumber, 1);
    QVERIFY(rig.g.tickClock.enabled);
    // The music starts once for the game start.
    QCOMPARE(rig.musicStarts, 1);
    // A started game posts no message box.
    QVERIFY(rig.services.messages.empty());
  }

  void creatingANetworkGameLeavesTheMenuWindowsOpen() {
    UiRig rig;
    rig.startup().menuNetworkGame->trigger();
    // Network() returns null when no network window exists.
    QVERIFY(rig.frontEnd->Network() != nullptr);
    QVERIFY(rig.frontEnd->Network()->isVisible());
    QCOMPARE(rig.frontEnd->Network()->windowTitle(), QStringLiteral("Form1"));
    QVERIFY(rig.startup().isEnabled());  // the network window's load enabled it again
    rig.frontEnd->Network()->btnNetwork_Create->click();
    // Creating makes this side the host of a network game.
    ExpectMode(rig.g, {false, true, true});
    QVERIFY(rig.startup().isVisible());
    QVERIFY(rig.startup().isEnabled());
    QVERIFY(rig.frontEnd->Network()->isVisible());
    QVERIFY(rig.main()->isVisible());
    QVERIFY(!rig.g.tickClock.enabled);  // waits for the other side
    QCOMPARE(rig.musicStarts, 1);
  }

  void joiningANetworkGameTakesTheAddressAsTyped() {
    UiRig rig;
    rig.startup().menuNetworkGame->trigger();
    // A focused button takes Enter.
    QTest::keyClick(rig.frontEnd->Network()->btnNetwork_Join, Qt::Key_Return);
    // Connect() gives the address window, or null when there is none.
    FrmConnect* connect = rig.frontEnd->Connect();
    QVERIFY(connect != nullptr && connect->isVisible());
    QCOMPARE(connect->windowTitle(), QStringLiteral("Remote server"));
    QCOMPARE(connect->txtIP->text(), QString());
    QCOMPARE(connect->focusWidget(), connect->txtIP);
    // With no default button, Enter in the address box does not connect.
    QVERIFY(!connect->btnConnect->isDefault());
    // The spaces are kept: the address is stored exactly as typed, as checked below.
    QTest::keyClicks(connect->txtIP, QStringLiteral(" 192.0.2.1 "));
    QTest::keyClick(connect->txtIP, Qt::Key_Return);  // Enter presses nothing
    // No game window means no game has started yet.
    QVERIFY(rig.main() == nullptr);
    // Keypad Enter on the focused Connect button does press it.
    QTest::keyClick(connect->btnConnect, Qt::Key_Enter, Qt::KeypadModifier);
    ExpectMode(rig.g, {false, true, false});
    QCOMPARE(rig.frontEnd->RemoteAddress(), std::string(" 192.0.2.1 "));
    // Joining hides the startup window, whereas creating leaves it shown.
    QVERIFY(!rig.startup().isVisible());
    QVERIFY(rig.frontEnd->Network()->isVisible());
    QVERIFY(connect->isVisible());
    QVERIFY(rig.main()->isVisible());
  }

  void aLaterGameChoiceOnlyWritesTheFlags() {
    UiRig rig;
    rig.startup().menuNetworkGame->trigger();
    rig.frontEnd->Network()->btnNetwork_Create->click();
    // Kept so a second choice can be shown to reuse this window.
    WndMain* first = rig.main();
    rig.g.w.levelNumber = 7;  // a second game start would put 1 back
    rig.frontEnd->Network()->btnNetwork_Join->click();
    rig.frontEnd->Connect()->btnConnect->click();
    QCOMPARE(rig.main(), first);
    ExpectMode(rig.g, {false, true, false});
    QCOMPARE(rig.g.w.levelNumber, 7);
    // The second choice does not restart the music.
    QCOMPARE(rig.musicStarts, 1);
  }

  void closingTheAddressWindowEnablesTheStartupWindowAndForgetsTheAddress() {
    UiRig rig;
    rig.startup().menuNetworkGame->trigger();
    rig.startup().menuNetworkGame->trigger();  // again while open: only brought forward, startup disabled
    QVERIFY(!rig.startup().isEnabled());
    rig.frontEnd->Network()->btnNetwork_Join->click();
    QTest::keyClicks(rig.frontEnd->Connect()->txtIP, QStringLiteral("host"));
    rig.frontEnd->Connect()->close();
    // The window becomes null only after the event loop has run, so the check polls for it.
    QTRY_VERIFY(rig.frontEnd->Connect() == nullptr);
    QVERIFY(rig.startup().isEnabled());
    rig.frontEnd->Network()->btnNetwork_Join->click();
    // A freshly loaded address box starts empty, so "host" was not remembered.
    QCOMPARE(rig.frontEnd->Connect()->txtIP->text(), QString());
  }

  void closingTheNetworkWindowEnablesTheStartupWindow() {
    UiRig rig;
    rig.startup().menuNetworkGame->trigger();
    rig.startup().menuNetworkGame->trigger();
    QVERIFY(!rig.startup().isEnabled());
    rig.frontEnd->Network()->close();
    QTRY_VERIFY(rig.frontEnd->Network() == nullptr);
    QVERIFY(rig.startup().isEnabled());
    rig.startup().menuNetworkGame->trigger();  // loaded afresh
    QVERIFY(rig.frontEnd->Network() != nullptr);
    // A fresh load leaves the startup window enabled, unlike bringing an open window forward.
    QVERIFY(rig.startup().isEnabled());
  }

  // How the program is ended: 0 uses the Quit menu, 1 closes the startup window and 2 closes the
  // game window.
  void quitAndClosingAFullScreenWindowEndTheProgram_data() {
    QTest::addColumn<int>("how");
    QTest::newRow("Quit, with the network and address windows open") << 0;
    QTest::newRow("startup window closed through the desktop") << 1;
    QTest::newRow("game window closed through the desktop") << 2;
  }
  void quitAndClosingAFullScreenWindowEndTheProgram() {
    QFETCH(int, how);
    UiRig rig;
    if (how == 0) {
      rig.startup().menuNetworkGame->trigger();
      rig.frontEnd->Network()->btnNetwork_Join->click();
      rig.startup().menuQuit->trigger();
    } else if (how == 1) {
      Close(&rig.startup());
    } else {
      rig.startup().menuOnePlayer->trigger();
      Close(rig.main());
    }
    // The program ends exactly once, even with several windows open.
    QCOMPARE(rig.services.ends, 1);
    QVERIFY(rig.g.ended);
  }

  void aMissingDataFileEndsTheProgramBeforeTheGameWindowShows() {
    // An empty program folder, so no data file can be found there.
    QTemporaryDir empty;
    UiRig rig(empty.path());
    rig.startup().menuOnePlayer->trigger();
    // The path is built the same way the game looked for the file, so the message text can be
    // compared exactly.
    const std::string looked = lv::DataFilePath(rig.g, "arcade.dat");
    QCOMPARE(rig.services.messages,
             std::vector<std::string>{"Corrupt game file!\nThe file is missing: " + looked});
    QCOMPARE(rig.services.ends, 1);
    // The game window is either never created or never shown.
    QVERIFY(rig.main() == nullptr || !rig.main()->isVisible());
  }
};

}  // namespace lv::test

// QTEST_MAIN creates the application and runs each private slot, feeding each _data slot's rows to
// the test of the same name.
QTEST_MAIN(lv::test::FrontEndTest)
#include "test_front_end.moc"
