// The network game's sockets over real loopback connections: listening, accepting one peer at a
// time, connecting by name and address, failures, a peer that leaves or floods or never reads.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "patience.h"
#include "platform/net_link.h"

namespace lv::test {
namespace {

// A link whose events are written down.
struct LinkRig {
  // Each of the link's events is wired to a counter or record here, so a test reads afterwards
  // what the link reported and in what order. The busy event returns the `busy` field at the
  // moment it is asked, so a test can turn it on or off between steps.
  LinkRig() {
    QtNetLink::Events events;
    events.connectionRequest = [this] { ++accepted; };
    // Every delivered piece is appended to `received`, and its size is kept in `chunks` so the
    // flood test can check that no piece exceeded `QtNetLink::kReadChunk`.
    events.dataArrival = [this](std::string_view bytes) {
      received.append(bytes);
      chunks.push_back(bytes.size());
    };
    // Both a count and the kind are kept: the count shows a failure was reported only once, and
    // `failures.front()` shows which failure it was.
    events.error = [this](LinkFailure why) {
      ++errors;
      failures.push_back(why);
    };
    // Whatever has arrived when the close is reported is copied here, so a test can tell that the
    // bytes sent before a close were delivered before it.
    events.closed = [this] {
      ++closes;
      receivedWhenClosed = received;
    };
    events.busy = [this] { return busy; };
    // The callbacks capture `this`, so the rig must stay where it was built for as long as the
    // link lives. The link is declared as a member, so the two die together.
    link = std::make_unique<QtNetLink>(std::move(events));
  }

  std::unique_ptr<QtNetLink> link;
  int accepted = 0;
  int errors = 0;
  std::vector<LinkFailure> failures;
  int closes = 0;
  std::string receivedWhenClosed;
  // While this is true the link holds back its events; clearing it is not enough, because the link
  // only delivers them again after `Resume`.
  bool busy = false;
  std::string received;
  std::vector<std::size_t> chunks;
};

// A host link listening on a free port.
struct HostRig : LinkRig {
  HostRig() {
    // Listening on port 0 lets the system choose a free port; `ListenPort` then reports which one
    // it chose, for peers to connect to.
    if (!link->Listen(0)) qFatal("cannot listen on loopback");
    port = link->ListenPort();
  }
  // A raw peer that connects to the host from outside.
  std::unique_ptr<QTcpSocket> Peer(const QHostAddress& address = QHostAddress::LocalHost) const {
    // The peer blocks until it connects or `kPatienceMs` passes; on failure `qFatal` ends the
    // whole test run rather than the single test.
    auto peer = std::make_unique<QTcpSocket>();
    peer->connectToHost(address, port);
    if (!peer->waitForConnected(kPatienceMs)) qFatal("peer cannot connect");
    return peer;
  }
  std::uint16_t port = 0;
};

// What `socket` reads until it has `count` bytes, or `waitMs` have passed.
QByteArray ReadAtLeast(QTcpSocket& socket, qsizetype count, int waitMs = kPatienceMs) {
  QByteArray all;
  QElapsedTimer waited;
  waited.start();
  // Each round waits up to 100 ms only when nothing is buffered. The loop may return more than
  // `count` bytes, or fewer once `waitMs` has passed.
  while (all.size() < count && waited.elapsed() < waitMs) {
    if (socket.bytesAvailable() == 0) socket.waitForReadyRead(100);
    all += socket.readAll();
  }
  return all;
}

// The result only says whether a server can listen on `::1`; the IPv6 rows are skipped when it
// cannot.
bool HasIpv6Loopback() {
  QTcpServer probe;
  return probe.listen(QHostAddress::LocalHostIPv6, 0);
}

}  // namespace

class NetLinkTest : public QObject {
  Q_OBJECT

 private slots:
  void hostTakesOnePeerAndTalksBothWays() {
    HostRig host;
    QVERIFY(host.link->IsListening());
    auto peer = host.Peer();
    QTRY_COMPARE(host.accepted, 1);
    QVERIFY(host.link->IsConnected());
    peer->write("FRIEND  5430");
    QTRY_COMPARE(host.received, std::string("FRIEND  5430"));
    // Sends are joined with no separator: "BE 1" (4 bytes) and "CREATE  2, 5430# 17" (19 bytes)
    // reach the peer as the 23 bytes read below.
    host.link->Send("BE 1");
    host.link->Send("CREATE  2, 5430# 17");
    QCOMPARE(ReadAtLeast(*peer, 23), QByteArray("BE 1CREATE  2, 5430# 17"));
    QCOMPARE(host.errors, 0);
  }

  void secondPeerIsClosedAndTheGameGoesOn() {
    HostRig host;
    auto first = host.Peer();
    QTRY_COMPARE(host.accepted, 1);
    auto second = host.Peer();
    // The host closes the second peer itself, so this wait ends without the test ever
    // disconnecting it.
    QTRY_COMPARE(second->state(), QAbstractSocket::UnconnectedState);
    second->write("FRIEND  99");  // refused: never reaches the game
    first->write("HIT  0");
    QTRY_COMPARE(host.received, std::string("HIT  0"));
    QCOMPARE(host.accepted, 1);
    host.link->Send("FRIEND  7");
    // Nothing but this comes: asked for a byte more, the read waits its whole 5 s.
    QCOMPARE(ReadAtLeast(*first, 10, 5000), QByteArray("FRIEND  7"));
    QCOMPARE(host.errors, 0);
  }

  void peerThatLeftIsNotReplaced() {
    HostRig host;
    // The temporary peer leaves at once, but the host still counts it as its one accepted player.
    host.Peer()->disconnectFromHost();
    QTRY_COMPARE(host.accepted, 1);
    QTRY_VERIFY(!host.link->IsConnected());
    auto next = host.Peer();
    QTRY_COMPARE(next->state(), QAbstractSocket::UnconnectedState);
    QCOMPARE(host.accepted, 1);
    QCOMPARE(host.errors, 0);
  }

  void takenPortCannotBeListenedOn() {
    QTcpServer taken;
    QVERIFY(taken.listen(QHostAddress::Any, 0));
    LinkRig rig;
    QVERIFY(!rig.link->Listen(taken.serverPort()));
    QVERIFY(!rig.link->IsListening());
  }

  void joiningSideReachesTheHostByAddressOrName_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("IPv4") << QStringLiteral("127.0.0.1");
    QTest::newRow("host name") << QStringLiteral("localhost");
    QTest::newRow("IPv6") << QStringLiteral("::1");
    QTest::newRow("IPv6 in brackets") << QStringLiteral("[::1]");
  }
  void joiningSideReachesTheHostByAddressOrName() {
    QFETCH(QString, address);
    // Any address containing a colon is an IPv6 row.
    if (address.contains(u':') && !HasIpv6Loopback()) QSKIP("no IPv6 loopback here");
    HostRig host;
    LinkRig joiner;
    joiner.link->Connect(address.toStdString(), host.port);
    // `Connect` returns before the connection is made; the result arrives later through the event
    // loop.
    QVERIFY(joiner.link->IsConnecting());
    QTRY_VERIFY(joiner.link->IsConnected());
    QTRY_COMPARE(host.accepted, 1);
    host.link->Send("BE 1");
    QTRY_COMPARE(joiner.received, std::string("BE 1"));
    joiner.link->Send("FRIEND  11520");
    QTRY_COMPARE(host.received, std::string("FRIEND  11520"));
    QCOMPARE(joiner.errors + host.errors, 0);
  }

  void failedAttemptIsReportedOnceAndLater_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("why");
    QTest::newRow("nothing listening") << QStringLiteral("127.0.0.1") << int(LinkFailure::Refused);
    QTest::newRow("unknown name") << QStringLiteral("no-such-host.invalid") << int(LinkFailure::HostNotFound);
    QTest::newRow("empty") << QString() << int(LinkFailure::HostNotFound);
    QTest::newRow("not an address") << QStringLiteral("192.0.2.1.5:x") << int(LinkFailure::HostNotFound);
    // Only loopback is up where the tests run: no route at all. Elsewhere nothing answers there.
    QTest::newRow("unreachable") << QStringLiteral("192.0.2.1") << int(LinkFailure::NoAnswer);
  }
  void failedAttemptIsReportedOnceAndLater() {
    QFETCH(QString, address);
    QFETCH(int, why);
    std::uint16_t closedPort = 0;
    {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
      closedPort = probe.serverPort();
    }
    LinkRig joiner;
    joiner.link->Connect(address.toStdString(), closedPort);
    QCOMPARE(joiner.errors, 0);  // never inside the game start that connects
    // The extra `kConnectTimeoutMs` gives the unreachable row time for the link's own connect
    // timeout to run out.
    QTRY_COMPARE_WITH_TIMEOUT(joiner.errors, 1, QtNetLink::kConnectTimeoutMs + kPatienceMs);
    // The pause gives a second, duplicate report time to arrive before the count is checked again.
    QTest::qWait(100);
    QCOMPARE(joiner.errors, 1);
    QCOMPARE(int(joiner.failures.front()), why);
    QCOMPARE(joiner.closes, 0);
    joiner.link->Send("FRIEND  1");  // dropped: there is no connection
  }

  // A host that already has its player closes a newcomer at once: for the newcomer a close, not a
  // failure. What the host said before closing comes first.
  void hostThatClosesIsAClosingAfterItsBytes_data() {
    QTest::addColumn<QByteArray>("said");
    QTest::newRow("turned away at once") << QByteArray();
    QTest::newRow("after a game began") << QByteArray("BE 1FRIEND  5430");
  }
  void hostThatClosesIsAClosingAfterItsBytes() {
    QFETCH(QByteArray, said);
    // A plain `QTcpServer` plays the host here, so the test controls exactly which bytes are sent
    // before the close.
    QTcpServer host;
    QVERIFY(host.listen(QHostAddress::LocalHost, 0));
    LinkRig joiner;
    joiner.link->Connect("127.0.0.1", host.serverPort());
    QTRY_VERIFY(host.hasPendingConnections());
    QTcpSocket* peer = host.nextPendingConnection();
    peer->write(said);
    // The bytes are flushed before the disconnect, so they leave ahead of the close they must
    // precede.
    peer->flush();
    peer->disconnectFromHost();
    QTRY_COMPARE(joiner.closes, 1);
    QCOMPARE(joiner.receivedWhenClosed, said.toStdString());
    QTest::qWait(100);
    QCOMPARE(joiner.closes, 1);
    QCOMPARE(joiner.errors, 0);
  }

  void peerThatLeavesIsNotReportedAndSendsAreDropped() {
    HostRig host;
    auto peer = host.Peer();
    QTRY_COMPARE(host.accepted, 1);
    peer->write("FRIEND  12");  // a message cut off by the close: what came is still delivered
    peer->flush();
    // `abort` resets the connection at once, and `reset` deletes the socket, so the host sees the
    // peer vanish.
    peer->abort();
    peer.reset();
    QTRY_COMPARE(host.received, std::string("FRIEND  12"));
    // Sending into a closed connection must neither end the program (SIGPIPE) nor block.
    QElapsedTimer sending;
    sending.start();
    for (int i = 0; i < 2000; ++i) {
      host.link->Send("PL_LSR  5430");
      // Turning the event loop every 100 sends lets the link notice the close while the sends go
      // on.
      if (i % 100 == 0) QCoreApplication::processEvents();
    }
    QVERIFY2(sending.elapsed() < kPatienceMs, "a send into the closed connection waited");
    QTest::qWait(100);
    QCOMPARE(host.errors, 0);
    // Leaving is reported as exactly one close, with no error, as checked just above.
    QCOMPARE(host.closes, 1);
    QVERIFY(!host.link->IsConnected());
  }

  void peerThatNeverReadsCannotGrowOurBuffer() {
    HostRig host;
    auto peer = host.Peer();
    QTRY_COMPARE(host.accepted, 1);
    // With its read buffer capped at one byte, the peer takes almost nothing from the system, so
    // the host's unsent data backs up.
    peer->setReadBufferSize(1);  // reads nothing: the system's buffers fill, then ours
    QElapsedTimer sending;
    sending.start();
    // 12 MB: more than the system's buffers of a loopback connection hold.
    for (int i = 0; i < 1000000 && host.link->Dropped() == 0; ++i) {
      host.link->Send("FRIEND  5430");
      if (i % 1000 == 0) QCoreApplication::processEvents();
    }
    QVERIFY2(sending.elapsed() < 60000, "a send waited for the peer");
    QVERIFY(host.link->Dropped() > 0);
    // Dropping sends does not cut the connection.
    QVERIFY(host.link->IsConnected());
  }

  void floodArrivesInOrderInBoundedPiecesWithTurnsBetween() {
    HostRig host;
    auto peer = host.Peer();
    QTRY_COMPARE(host.accepted, 1);
    QByteArray flood;
    // Numbered messages are added until the flood reaches 2 MiB, so any reordering or loss shows
    // up in the comparison below.
    for (int i = 0; flood.size() < 2 * 1024 * 1024; ++i) flood += "FRIEND  " + QByteArray::number(i);
    // Something else that wants its turn on the event loop while the flood is read.
    int otherTurns = 0;
    QTimer other;
    // A zero-interval timer fires once on each turn of the event loop, so `otherTurns` counts the
    // turns the flood left to other work.
    other.setInterval(0);
    QObject::connect(&other, &QTimer::timeout, [&] { ++otherTurns; });
    other.start();
    qint64 written = 0;
    // The peer writes at most 64 KiB per step and turns the event loop after each step. The loop
    // runs until every byte has been handed over and the socket's write buffer is empty.
    while (written < flood.size() || peer->bytesToWrite() > 0) {
      written += peer->write(flood.constData() + written, std::min<qint64>(65536, flood.size() - written));
      peer->flush();
      QCoreApplication::processEvents();
    }
    QTRY_COMPARE_WITH_TIMEOUT(host.received.size(), static_cast<std::size_t>(flood.size()), kPatienceMs);
    QVERIFY(host.received == flood.toStdString());
    for (const std::size_t chunk : host.chunks) QVERIFY(chunk <= QtNetLink::kReadChunk);
    QVERIFY2(otherTurns >= static_cast<int>(host.chunks.size()) / 2, "the flood kept the event loop");
  }

  void busyGameHoldsEveryEventUntilItIsFree() {
    HostRig host;
    // The link is busy before the peer connects, so even the connection request is held back.
    host.busy = true;
    auto peer = host.Peer();
    peer->write("HIT  1");
    QTest::qWait(200);
    QCOMPARE(host.accepted, 0);
    QCOMPARE(host.received, std::string());
    host.busy = false;
    QTest::qWait(100);
    QCOMPARE(host.accepted, 0);  // no polling: only the game says when it is free again
    // `Resume` delivers the held events in the order they came: the accept first, then the data.
    host.link->Resume();
    QTRY_COMPARE(host.accepted, 1);
    QTRY_COMPARE(host.received, std::string("HIT  1"));
  }

  void portComesFromTheEnvironment_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("complains");
    // A null value unsets the variable, while the "empty" row sets it to an empty string. Both
    // fall back to 1200 without a complaint.
    QTest::newRow("unset") << QByteArray() << 1200 << false;
    QTest::newRow("empty") << QByteArray("") << 1200 << false;
    QTest::newRow("plain") << QByteArray("5123") << 5123 << false;
    QTest::newRow("lowest") << QByteArray("1") << 1 << false;
    QTest::newRow("highest") << QByteArray("65535") << 65535 << false;
    QTest::newRow("zero") << QByteArray("0") << 1200 << true;
    QTest::newRow("too big") << QByteArray("65536") << 1200 << true;
    QTest::newRow("huge") << QByteArray("99999999999999999999") << 1200 << true;
    QTest::newRow("negative") << QByteArray("-5") << 1200 << true;
    QTest::newRow("plus") << QByteArray("+80") << 1200 << true;
    QTest::newRow("blank") << QByteArray(" 80") << 1200 << true;
    QTest::newRow("trailing") << QByteArray("80x") << 1200 << true;
    // Only plain decimal digits between 1 and 65535 are taken. Signs, blanks, trailing text and
    // out-of-range values fall back to 1200 and raise a complaint that names the variable.
    QTest::newRow("word") << QByteArray("http") << 1200 << true;
  }
  void portComesFromTheEnvironment() {
    QFETCH(QByteArray, value);
    QFETCH(int, port);
    QFETCH(bool, complains);
    if (value.isNull()) {
      qunsetenv("LONEVECTOR_PORT");
    } else {
      qputenv("LONEVECTOR_PORT", value);
    }
    std::string complaint;
    QCOMPARE(NetPortFromEnvironment([&](const std::string& text) { complaint = text; }), port);
    QCOMPARE(!complaint.empty(), complains);
    if (complains) QVERIFY(complaint.find("LONEVECTOR_PORT") != std::string::npos);
    // Clearing the variable again leaves the process environment clean for the next row.
    qunsetenv("LONEVECTOR_PORT");
  }

  void localAddressesAreTypable() {
    const QStringList addresses = LocalAddresses();
    QVERIFY(!addresses.isEmpty());
    for (const QString& text : addresses) {
      const QHostAddress address(text);
      QVERIFY2(!address.isNull(), qPrintable(text));
      // Addresses must be typable as shown: each must parse, must not be link-local, and must not
      // carry a `%` scope suffix.
      QVERIFY2(!address.isLinkLocal(), qPrintable(text));
      QVERIFY2(!text.contains(u'%'), qPrintable(text));
    }
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::NetLinkTest)
#include "test_net_link.moc"
