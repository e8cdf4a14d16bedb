// Network games over real loopback sockets: a hosted game against a hostile peer, and two whole
// games, host and joining side, in one process playing a minute in step.

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <set>
#include <string>

#include "game/controls.h"
#include "game/start.h"
#include "game/tick.h"
#include "patience.h"
#include "platform/net_link.h"
#include "ui/game_clock.h"
#include "picture/status_painter.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// A game created from the menus, listening on a free port, with a raw peer connected to it.
struct HostedGame {
  HostedGame() {
    rig.frontEnd->NetworkGame();
    rig.frontEnd->CreateNetworkGame();
    QVERIFY(rig.frontEnd->Link()->IsListening());
    peer.connectToHost(QHostAddress::LocalHost, rig.frontEnd->Link()->ListenPort());
    QVERIFY(peer.waitForConnected(kPatienceMs));
    QTRY_VERIFY(rig.g.tickClock.enabled);
    QByteArray heard;
    QTRY_VERIFY((heard += peer.readAll()).size() >= 4);
    QCOMPARE(heard.left(4), QByteArray("BE 1"));
  }
  // The clock goes on: ticks keep coming.
  void ExpectTicking() {
    const std::int64_t before = Ticks();
    QTRY_VERIFY_WITH_TIMEOUT(Ticks() >= before + 3, kPatienceMs);
    QVERIFY(!rig.g.ended);
  }
  std::int64_t Ticks() { return rig.g.tickSerial; }
  void Say(const QByteArray& bytes) {
    peer.write(bytes);
    peer.flush();
  }
  // Moves the remote plane and waits until the game has applied it: everything sent before has
  // been read.
  void SayAndSettle(const QByteArray& bytes, std::int32_t left) {
    Say(bytes + "FRIEND  " + QByteArray::number(left));
    QTRY_COMPARE_WITH_TIMEOUT(rig.g.w.sprites[SpriteKind::Plane].Get(1)->Left(), left, kPatienceMs);
  }
  void ExpectTablesHold() {
    const World& w = rig.g.w;
    QVERIFY(w.enemyCount >= 0 && w.enemyCount <= tuning::kMaxEnemiesPerLevel);
    const std::int32_t left = w.sprites[SpriteKind::Plane].Get(1)->Left();
    QVERIFY2(left > -w.screenWidth && left < 2 * w.screenWidth, qPrintable(QString::number(left)));
  }

  UiRig rig;
  QTcpSocket peer;
};

// "Play network game", "Join existing network game", the address, "Connect".
void JoinFromTheMenus(UiRig& rig, const QString& address) {
  rig.frontEnd->NetworkGame();
  rig.frontEnd->JoinNetworkGame();
  rig.frontEnd->Connect()->txtIP->setText(address);
  rig.frontEnd->ConnectToServer();
}

}  // namespace

class NetworkGameTest : public QObject {
  Q_OBJECT

 private slots:
  void hostWaitsWithItsAddressesShown() {
    UiRig rig;
    rig.frontEnd->NetworkGame();
    rig.frontEnd->CreateNetworkGame();
    QVERIFY(!rig.g.tickClock.enabled);
    QVERIFY(rig.frontEnd->Link()->IsListening());
    QVERIFY(rig.services.messages.empty());
  }

  void garbageAndHugeNumbersLeaveTheTablesWhole() {
    HostedGame game;
    QByteArray garbage;
    for (int i = 0; i < 65536; ++i) garbage += static_cast<char>((i * 7919 + i / 13) % 256);
    game.SayAndSettle(garbage, 1000);
    game.SayAndSettle(
        "FRIEND  99999999999999999999PL_LSR -1e308EN_LSR  -70000EN_LSR  501CREATE  99999, 1e999# 5"
        "CREATE -1,-99999999999# 0HIT  4294967297BE 77777777777FRIEND  .-.-",
        2000);
    game.ExpectTablesHold();
    game.ExpectTicking();
  }

  void floodDoesNotStopTheClock() {
    HostedGame game;
    QByteArray flood;
    for (int i = 0; flood.size() < 4 * 1024 * 1024; ++i) {
      // Now and then a shot: enough lasers to matter, not so many that ticks get slow.
      flood += (i % 100 == 0 ? "PL_LSR  " : "FRIEND  ") + QByteArray::number(i % 20000);
    }
    const std::int64_t before = game.Ticks();
    QElapsedTimer took;
    took.start();
    game.SayAndSettle(flood, 4321);
    // 20 ticks a second: a flood that took its time to read must not have held them back.
    const std::int64_t expected = took.elapsed() / tuning::kTickMs;
    QVERIFY2(game.Ticks() - before >= expected / 2,
             qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(game.Ticks() - before).arg(took.elapsed())));
    game.ExpectTablesHold();
    game.ExpectTicking();
  }

  void peerLeavingMidMessageIsNotReported() {
    HostedGame game;
    game.SayAndSettle("", 1234);
    game.Say("FRIEND  12PL_L");
    game.peer.abort();
    QTRY_COMPARE(game.rig.g.w.sprites[SpriteKind::Plane].Get(1)->Left(), 12);
    game.ExpectTicking();
    QVERIFY(game.rig.services.messages.empty());
  }

  void secondPeerIsTurnedAwayAndTheGameGoesOn() {
    HostedGame game;
    QTcpSocket second;
    second.connectToHost(QHostAddress::LocalHost, game.rig.frontEnd->Link()->ListenPort());
    QTRY_COMPARE(second.state(), QAbstractSocket::UnconnectedState);
    game.SayAndSettle("", 777);
    game.ExpectTicking();
    QVERIFY(game.rig.services.messages.empty());
  }

  // The player turned away: no box (a close is not an error), but the battlefield and standard
  // error say what happened, and the game window stays as it was.
  void thirdPlayerIsToldTheHostClosed() {
    HostedGame game;
    UiRig third;
    third.g.services.netPort = game.rig.frontEnd->Link()->ListenPort();
    JoinFromTheMenus(third, QStringLiteral("127.0.0.1"));
    const std::string line =
        "The host closed the connection (it may already be playing with someone else). Esc to quit.";
    QTRY_COMPARE(third.services.notes, std::vector<std::string>{line});
    const StatusLine status = ReadStatusLine(third.g, QString());
    QCOMPARE(status.headline, QStringLiteral("No connection"));
    QCOMPARE(status.hint, QString::fromStdString(line));
    QVERIFY(third.services.messages.empty());
    QVERIFY(!third.g.tickClock.enabled);
    QVERIFY(third.main()->isVisible());
    game.SayAndSettle("", 778);
    game.ExpectTicking();
    QVERIFY(game.rig.services.messages.empty());
    QVERIFY(game.rig.services.notes.empty());
  }

  void takenPortShowsNetworkError() {
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::Any, 0));
    UiRig rig;
    rig.g.services.netPort = taken.serverPort();
    rig.frontEnd->NetworkGame();
    rig.frontEnd->CreateNetworkGame();
    QCOMPARE(rig.services.messages, std::vector<std::string>{"Network error!"});
    QVERIFY(!rig.g.tickClock.enabled);
    const std::string line = "Cannot wait for a player: port " + std::to_string(taken.serverPort()) +
                             " cannot be listened on (another program may be using it). Esc to quit.";
    QCOMPARE(rig.services.notes, std::vector<std::string>{line});
    QCOMPARE(ReadStatusLine(rig.g, QString()).hint, QString::fromStdString(line));
  }

  void joiningNowhereShowsNetworkError() {
    std::uint16_t closedPort = 0;
    {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
      closedPort = probe.serverPort();
    }
    UiRig rig;
    rig.g.services.netPort = closedPort;
    // The reason is there while the box is open: nothing waits for the player's answer.
    std::vector<std::string> notesDuringBox;
    rig.services.onMessage = [&](const std::string&) { notesDuringBox = rig.services.notes; };
    JoinFromTheMenus(rig, QStringLiteral("  127.0.0.1 "));
    QCOMPARE(rig.g.services.remoteAddress, std::string("127.0.0.1"));
    QTRY_COMPARE(rig.services.messages, std::vector<std::string>{"Network error!"});
    QVERIFY(!rig.g.tickClock.enabled);
    const std::string line = "Could not connect: nothing is listening at 127.0.0.1 port " +
                             std::to_string(closedPort) + ". Esc to quit.";
    QCOMPARE(notesDuringBox, std::vector<std::string>{line});
    const StatusLine status = ReadStatusLine(rig.g, QString());
    QCOMPARE(status.headline, QStringLiteral("No connection"));
    QCOMPARE(status.hint, QString::fromStdString(line));
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::NetworkGameTest)
#include "test_network_game.moc"
