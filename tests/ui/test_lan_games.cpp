// The join dialog's list of games on the local network, over real UDP on loopback: what it lists,
// what it drops, a flood, a port already taken, and choosing a game with the keys.

#include <QElapsedTimer>
#include <QHostAddress>
#include <QLineEdit>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>
#include <ctime>
#include <memory>
#include <vector>

#include "net/announcement.h"
#include "patience.h"
#include "platform/lan_listener.h"
#include "ui/lan_games_view.h"
#include "ui/pad_navigator.h"

namespace lv::test {
namespace {

// A free UDP port on loopback, released again.
std::uint16_t FreePort() {
  QUdpSocket probe;
  if (!probe.bind(QHostAddress::LocalHost, 0)) qFatal("no UDP on loopback");
  return probe.localPort();
}

class LanGamesTest : public QObject {
  Q_OBJECT

 private:
  std::uint16_t port_ = 0;
  QUdpSocket sender_;

  void Send(const QByteArray& datagram) { sender_.writeDatagram(datagram, QHostAddress::LocalHost, port_); }

 private slots:
  void init() { port_ = FreePort(); }

  void listsWellFormedAnnouncementsOfItsPortOnly() {
    LanListener listener(port_);
    QVERIFY(listener.Listening());
    QLineEdit address;
    LanGamesView view(listener, port_, [&](const QString& a) { address.setText(a); }, {});
    Send(QByteArray::fromStdString(WriteAnnouncement(port_, "den\u202e")));
    Send("LONEVECTOR 1 1200 \x1b[2Jscreen cleared\n");
    Send(QByteArray::fromStdString(WriteAnnouncement(port_ == 1200 ? 1201 : 1200, "other port")));
    Send(QByteArray(5000, 'L'));
    QTRY_COMPARE(view.count(), 1);
    QCOMPARE(view.item(0)->text(), QStringLiteral("den  \u2014  127.0.0.1"));
    QCOMPARE(view.Addresses(), QStringList{QStringLiteral("127.0.0.1")});
    QVERIFY(address.text().isEmpty());  // listing chooses nothing
    // Forgotten 5 s after the last announcement.
    QElapsedTimer waited;
    waited.start();
    QTRY_COMPARE_WITH_TIMEOUT(view.count(), 0, kPatienceMs);
    QVERIFY2(waited.elapsed() >= 4000, "a game went before it was 5 s silent");
  }

  void aFloodCostsBoundedTimeAndListsBoundedGames() {
    LanListener listener(port_);
    QSignalSpy changes(&listener, &LanListener::changed);
    QElapsedTimer took;
    took.start();
    // Processor time, not the clock's: a busy machine stretches the one, not the other.
    const std::clock_t cpu = std::clock();
    for (int i = 0; i < 20000; ++i) {
      Send(QByteArray::fromStdString(WriteAnnouncement(port_, "flood " + std::to_string(i))));
    }
    QTRY_VERIFY(listener.Games().Games().size() > 0);
    QTest::qWait(300);
    // One sender: it is heard at its pace (in each second that the test took, on a busy machine
    // more than one), and the rest is dropped unread by the system or the list.
    QCOMPARE(listener.Games().Games().size(), std::size_t{1});
    QVERIFY(changes.size() <= LanGameList::kMaxPerSenderPerSecond * (took.elapsed() / 1000 + 1));
    QVERIFY2(std::clock() - cpu < 10 * CLOCKS_PER_SEC, "the flood cost more than 10 s of processor time");
  }

  void aPortAlreadyTakenListsNothing() {
    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress::Any, port_));
    LanListener listener(port_);
    QVERIFY(!listener.Listening());
    LanGamesView view(listener, port_, {}, {});
    QCOMPARE(view.count(), 0);
  }

  void aGameIsChosenByKeysOrPad() {
    QWidget dialog;
    dialog.resize(277, 100);
    auto* address = new QLineEdit(&dialog);
    int joins = 0;
    LanGamesView* view = AttachLanGames(
        &dialog, address, port_, [&](const QString& a) { address->setText(a); }, [&] { ++joins; });
    QVERIFY(dialog.height() > 100);  // the dialog grew to hold the list
    QUdpSocket second;
    QVERIFY(second.bind(QHostAddress(QStringLiteral("127.0.0.2")), 0));
    Send(QByteArray::fromStdString(WriteAnnouncement(port_, "den")));
    QTRY_COMPARE(view->count(), 1);
    second.writeDatagram(QByteArray::fromStdString(WriteAnnouncement(port_, "attic")), QHostAddress::LocalHost, port_);
    QTRY_COMPARE(view->count(), 2);
    dialog.show();
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    address->setFocus();

    // Down in the address box goes to the first game, Down again to the second, Enter joins it.
    QTest::keyClick(address, Qt::Key_Down);
    QCOMPARE(address->text(), view->Addresses().at(0));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(address->text(), view->Addresses().at(1));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(joins, 1);
    // The pads' d-pad moves through the rows as the arrows do.
    QVERIFY(view->property(kPadArrowsProperty).toBool());
  }

  void namesHideNoMarksThatTurnTextAround() {
    QCOMPARE(ShownHostName("\u202eden\u2066 \u200f"), QStringLiteral("den"));
    QCOMPARE(ShownHostName("Zo\u00eb"), QStringLiteral("Zo\u00eb"));
  }
};

}  // namespace
}  // namespace lv::test

QTEST_MAIN(lv::test::LanGamesTest)
#include "test_lan_games.moc"
