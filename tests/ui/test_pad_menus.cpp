// The whole way from the title window into a network game with a pad alone: the menu, the
// settings box (the music turned down and kept with OK), the network window and the join window
// with its key pad, up to the connection to a host on this computer. No key and no mouse.

#include <QMenu>
#include <QSlider>
#include <QTcpServer>
#include <QtTest>

#include "patience.h"
#include "platform/settings_file.h"
#include "ui/address_keypad.h"
#include "platform/live_settings.h"
#include "ui/settings_box.h"
#include "ui_rig.h"
#include "virtual_pad.h"

namespace lv::test {
namespace {

QString MenuItem() {
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  return menu != nullptr && menu->activeAction() != nullptr ? menu->activeAction()->objectName() : QString();
}

// Moves down with the d-pad until `done`, at most `most` times.
template <typename Done>
bool DownUntil(VirtualPad& pad, Done done, int most = 30) {
  for (int i = 0; i < most && !done(); ++i) pad.Click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  return done();
}

// Types `text` on the join window's key pad: the d-pad to each key, A to press it.
void Type(VirtualPad& pad, AddressKeypad& keys, const QString& text) {
  for (const QChar c : text) {
    int row = -1, column = -1;
    for (int r = 0; r < 5; ++r) {
      for (int k = 0; k < 4; ++k) {
        if (QLatin1String(AddressKeypad::kKeys[r][k]) == QString(c)) row = r, column = k;
      }
    }
    QVERIFY2(row >= 0, "no such key");
    for (int step = 0; step < 12 && QApplication::focusWidget() != keys.Key(row, column); ++step) {
      int r = -1, k = -1;
      for (int rr = 0; rr < 5; ++rr) {
        for (int kk = 0; kk < 4; ++kk) {
          if (QApplication::focusWidget() == keys.Key(rr, kk)) r = rr, k = kk;
        }
      }
      QVERIFY2(r >= 0, "the focus left the key pad");
      pad.Click(r < row      ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                : r > row    ? SDL_CONTROLLER_BUTTON_DPAD_UP
                : k < column ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                             : SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(keys.Key(row, column)));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
  }
}

}  // namespace

class PadMenusTest : public QObject {
  Q_OBJECT

 private slots:
  void aPadAloneSetsTheMusicAndJoinsByAddress() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QLatin1String(kSettingsFileName));
    LiveSettings liveSettings(path);
    CountingPads pads;
    QVERIFY(pads.Ok());
    QTcpServer host;
    QVERIFY(host.listen(QHostAddress::LocalHost, 0));
    UiRig rig(ProgramFolder(), {}, &pads, [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    rig.g.services.netPort = host.serverPort();
    VirtualPad pad(pads);
    QVERIFY2(pad.Ok(), SDL_GetError());
    rig.startup().activateWindow();
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    QTRY_VERIFY(QApplication::activeWindow() == &rig.startup());

    // A opens the Game menu on its first item; down to Settings..., A.
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QTRY_COMPARE(MenuItem(), QStringLiteral("mnuoptNew"));
    QVERIFY(DownUntil(pad, [] { return MenuItem() == QStringLiteral("mi_Settings"); }));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    SettingsBox* box = nullptr;
    QTRY_VERIFY((box = rig.startup().findChild<SettingsBox*>()) != nullptr && box->isVisible());

    // Down to the music, right three times: heard at once.
    QVERIFY(DownUntil(pad, [box] { return QApplication::focusWidget() == box->sldMusic; }));
    for (int i = 0; i < 3; ++i) pad.Click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QCOMPARE(box->sldMusic->value(), 53);
    QCOMPARE(liveSettings.Values().musicVolume, 53);
    // Down to OK, A: kept and written.
    QVERIFY(DownUntil(pad, [box] { return QApplication::focusWidget() == box->btnOK; }));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QTRY_VERIFY(rig.startup().findChild<SettingsBox*>() == nullptr);
    QCOMPARE(LoadSettings(path, {}).musicVolume, 53);

    // Game > New > Multi-player game > Play network game.
    QTRY_VERIFY(QApplication::activeWindow() == &rig.startup());
    pad.Click(SDL_CONTROLLER_BUTTON_START);
    QTRY_COMPARE(MenuItem(), QStringLiteral("mnuoptNew"));
    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QTRY_COMPARE(MenuItem(), QStringLiteral("mi_Standalone_1PL"));
    QVERIFY(DownUntil(pad, [] { return MenuItem() == QStringLiteral("mi_Multiplayer"); }));
    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    QTRY_COMPARE(MenuItem(), QStringLiteral("mi_Standalone_2PL"));
    QVERIFY(DownUntil(pad, [] { return MenuItem() == QStringLiteral("mi_Network"); }));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QTRY_VERIFY(rig.frontEnd->Network() != nullptr);

    // The network window: down to Join, A.
    QTRY_VERIFY(QApplication::activeWindow() == rig.frontEnd->Network());
    QVERIFY(DownUntil(
        pad, [&rig] { return QApplication::focusWidget() == rig.frontEnd->Network()->btnNetwork_Join; }));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QTRY_VERIFY(rig.frontEnd->Connect() != nullptr);
    FrmConnect* join = rig.frontEnd->Connect();
    QTRY_VERIFY(QApplication::activeWindow() == join);

    // Down from the address box past Connect into the key pad; the address typed key by key; on
    // down to Connect.
    auto* keys = join->findChild<AddressKeypad*>();
    QVERIFY(keys != nullptr);
    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    pad.Click(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(keys->Key(0, 0)));
    Type(pad, *keys, QStringLiteral("127.0.0.1"));
    QCOMPARE(join->txtIP->text(), QStringLiteral("127.0.0.1"));
    QVERIFY(DownUntil(pad, [join] { return QApplication::focusWidget() == join->btnConnect; }));
    pad.Click(SDL_CONTROLLER_BUTTON_A);

    // The game starts as the joining side and reaches the host; the address is remembered.
    QTRY_VERIFY(rig.main() != nullptr && rig.main()->isVisible());
    QCOMPARE(rig.frontEnd->RemoteAddress(), std::string("127.0.0.1"));
    QTRY_VERIFY_WITH_TIMEOUT(host.hasPendingConnections(), kPatienceMs);
    QCOMPARE(liveSettings.Values().recentAddresses, std::vector<std::string>{"127.0.0.1"});
    QCOMPARE(LoadSettings(path, {}).recentAddresses, std::vector<std::string>{"127.0.0.1"});
  }

  // The next join window offers the address joined before; A on it fills the box. B closes it.
  void theRecentAddressesFillTheBoxAndBClosesTheWindow() {
    LiveSettings liveSettings;
    Settings s;
    s.recentAddresses = {"192.0.2.10", "2001:db8::7"};
    liveSettings.Apply(s);
    CountingPads pads;
    UiRig rig(ProgramFolder(), {}, &pads, [&liveSettings](FrontEndHooks& h) { h.liveSettings = &liveSettings; });
    VirtualPad pad(pads);
    rig.frontEnd->NetworkGame();
    rig.frontEnd->JoinNetworkGame();
    FrmConnect* join = rig.frontEnd->Connect();
    join->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == join);
    join->txtIP->setFocus();
    VirtualPad::Found(*rig.frontEnd->Pads(), 1);
    auto* keys = join->findChild<AddressKeypad*>();
    QCOMPARE(keys->recentButtons.size(), std::size_t{2});
    QCOMPARE(keys->recentButtons[1]->text(), QStringLiteral("2001:db8::7"));
    QVERIFY(DownUntil(
        pad, [keys] { return QApplication::focusWidget() == keys->recentButtons[1]; }, 3));
    pad.Click(SDL_CONTROLLER_BUTTON_A);
    QCOMPARE(join->txtIP->text(), QStringLiteral("2001:db8::7"));
    if (qEnvironmentVariableIsSet("LV_SHOTS")) {
      join->grab().save(qEnvironmentVariable("LV_SHOTS") + QStringLiteral("/join_pad.png"));
    }
    pad.Click(SDL_CONTROLLER_BUTTON_B);
    QTRY_VERIFY(rig.frontEnd->Connect() == nullptr);
    QVERIFY(rig.startup().isEnabled());
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::PadMenusTest)
#include "test_pad_menus.moc"
