// The update check against a real server on the loopback interface: the request as the server
// receives it, replies in one arrival and in several, no server, a server that never answers, an
// endless reply, markup in the news, the question's answers, and the game clock behind it.

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include "patience.h"
#include "platform/update_check.h"
#include "title/update_reply.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

constexpr char kDownload[] = "http://127.0.0.1/arcade.zip";

// A web server of the early kind: it takes the request and answers with its chunks, then closes
// (or, with `close` false, keeps the connection open and silent). With `told`, each chunk after
// the first waits for SendNext(), so that a test can let the client read one before the next
// comes. With `streamBytes` it sends that many bytes of 'x' after the chunks, as fast as the
// client takes them.
class LocalServer : public QObject {
 public:
  struct Reply {
    std::vector<QByteArray> chunks;
    int firstDelayMs = 0;
    bool told = false;
    bool close = true;
    qint64 streamBytes = 0;
  };

  explicit LocalServer(Reply reply) : reply_(std::move(reply)) {
    server_.listen(QHostAddress::LocalHost);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
      client_ = server_.nextPendingConnection();
      connect(client_, &QTcpSocket::readyRead, this, [this] {
        received += client_->readAll();
        if (!answering_ && received.size() >= static_cast<qsizetype>(kUpdateRequest.size())) {
          answering_ = true;
          QTimer::singleShot(reply_.firstDelayMs, this, [this] { SendChunk(0); });
        }
      });
      connect(client_, &QTcpSocket::bytesWritten, this, [this] { Stream(); });
      connect(client_, &QTcpSocket::disconnected, this, [this] { clientLeft = true; });
    });
  }

  WebSettings Settings(int timeLimitMs = 10000) const {
    WebSettings web;
    web.updateHost = "127.0.0.1";
    web.updatePort = server_.serverPort();
    web.downloadUrl = kDownload;
    web.homePageUrl = "https://maker.example/home";
    web.updateTimeLimitMs = timeLimitMs;
    return web;
  }

  // The next chunk (and after the last, the end of the reply).
  void SendNext() { SendChunk(next_); }

  QByteArray received;
  qint64 streamed = 0;
  bool clientLeft = false;

 private:
  void SendChunk(std::size_t i) {
    if (client_ == nullptr || client_->state() != QAbstractSocket::ConnectedState) return;
    next_ = i + 1;
    if (i < reply_.chunks.size()) {
      client_->write(reply_.chunks[i]);
      if (!reply_.told || next_ == reply_.chunks.size()) SendChunk(next_);
    } else if (reply_.streamBytes > 0) {
      Stream();
    } else if (reply_.close) {
      client_->disconnectFromHost();
    }
  }

  void Stream() {
    constexpr qint64 kChunk = 1 << 20;
    if (reply_.streamBytes == 0 || client_->state() != QAbstractSocket::ConnectedState) return;
    while (client_->bytesToWrite() < kChunk && streamed < reply_.streamBytes) {
      const qint64 n = std::min(kChunk, reply_.streamBytes - streamed);
      client_->write(QByteArray(n, 'x'));
      streamed += n;
    }
  }

  Reply reply_;
  QTcpServer server_;
  QTcpSocket* client_ = nullptr;
  bool answering_ = false;
  std::size_t next_ = 0;
};

QString News(UiRig& rig) { return rig.startup().lblNews->text(); }

bool Finished(UiRig& rig) { return !rig.frontEnd->Update()->Running(); }

}  // namespace

class UpdateCheckTest : public QObject {
  Q_OBJECT

 private slots:
  void theServerReceivesTheOneLineRequestAndTheReplyIsRead() {
    LocalServer server({{"version:7\nnews:Hello"}});
    UiRig rig(ProgramFolder(), server.Settings());
    QTRY_VERIFY(Finished(rig));
    QCOMPARE(server.received, QByteArray("GET /arcade_info.txt\n\r"));
    QCOMPARE(rig.services.questions, std::vector<std::string>{std::string(kUpdateQuestion)});
    QCOMPARE(News(rig), QStringLiteral("news:\nHello"));
    QVERIFY(!rig.startup().lblNews->isHidden());
    QVERIFY(rig.opened.empty());  // answered No
  }

  void eachArrivalIsReadByItself() {
    // The second arrival has no line feed and begins with the keyword; the third replaces it. Each
    // is sent once the game has read the one before.
    LocalServer server({{"version:7\n", "news:Hi", "x\nnews:Later\r\nTwo"}, 0, true});
    UiRig rig(ProgramFolder(), server.Settings());
    QTRY_COMPARE(rig.frontEnd->Update()->BytesRead(), std::size_t{10});
    server.SendNext();
    QTRY_COMPARE(News(rig), QStringLiteral("news:\nHi"));
    server.SendNext();
    QTRY_COMPARE(News(rig), QStringLiteral("news:\nLater\nTwo"));
    QTRY_VERIFY(Finished(rig));
    QCOMPARE(rig.services.questions.size(), std::size_t{1});
  }

  void theAnswerYesOpensTheDownloadAddress_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Yes") << true;
    QTest::newRow("No") << false;
  }
  void theAnswerYesOpensTheDownloadAddress() {
    QFETCH(bool, yes);
    LocalServer server({{"version:8\nnews:Out now"}});
    UiRig rig(ProgramFolder(), server.Settings());
    rig.services.onQuestion = [yes](const std::string&) { return yes; };
    QTRY_VERIFY(Finished(rig));
    QCOMPARE(rig.opened, yes ? std::vector<std::string>{kDownload} : std::vector<std::string>{});
    QCOMPARE(News(rig), QStringLiteral("news:\nOut now"));  // shown whatever the answer
  }

  void noServerChangesNothing() {
    quint16 closedPort = 0;
    {
      QTcpServer probe;
      QVERIFY(probe.listen(QHostAddress::LocalHost));
      closedPort = probe.serverPort();
    }
    WebSettings web;
    web.updateHost = "127.0.0.1";
    web.updatePort = closedPort;
    UiRig rig(ProgramFolder(), web);
    QTRY_VERIFY(Finished(rig));
    QVERIFY(rig.services.questions.empty());
    QVERIFY(rig.services.messages.empty());
    QCOMPARE(News(rig), QString());
    QVERIFY(rig.startup().lblNews->isHidden());  // no news, no box
    QVERIFY(rig.startup().isEnabled());
  }

  void aSilentServerDelaysNothingAndIsLetGo() {
    constexpr int kLimitMs = 2000;
    LocalServer server({{}, 0, false, false});
    QElapsedTimer started;
    started.start();
    UiRig rig(ProgramFolder(), server.Settings(kLimitMs));
    // The menu works while the server keeps silent.
    rig.startup().menuOnePlayer->trigger();
    QVERIFY(rig.main() != nullptr && rig.main()->isVisible());
    QVERIFY(rig.frontEnd->Update()->Running());
    QTRY_VERIFY_WITH_TIMEOUT(server.clientLeft, kLimitMs + kPatienceMs);
    QVERIFY(Finished(rig));
    QVERIFY(started.elapsed() >= kLimitMs * 9 / 10);  // a coarse timer may fire 5 % early
    QCOMPARE(server.received, QByteArray(kUpdateRequest.data(), kUpdateRequest.size()));
    QVERIFY(rig.services.questions.empty());
  }

  void aHundredMegabyteReplyIsCutAt64Kilobytes() {
    constexpr qint64 kHundredMegabytes = 100LL << 20;
    LocalServer server({{"version:6\nnews:"}, 0, false, true, kHundredMegabytes});
    UiRig rig(ProgramFolder(), server.Settings());
    QTRY_VERIFY_WITH_TIMEOUT(server.clientLeft, kPatienceMs);
    QVERIFY(Finished(rig));
    QCOMPARE(rig.frontEnd->Update()->BytesRead(), kMaxUpdateReplyBytes);
    QVERIFY2(server.streamed < kHundredMegabytes, "the client took the whole reply");
    // The first arrival brings the keyword; what follows it in that arrival (if anything) is news.
    QVERIFY(News(rig).startsWith(QStringLiteral("news:\n")));
    QVERIFY(News(rig).size() <= static_cast<qsizetype>(kMaxUpdateReplyBytes));
    QVERIFY(rig.services.questions.empty());
  }

  void markupInTheNewsIsShownAsPlainText() {
    const QByteArray markup =
        "<b>Bold</b> <a href=\"http://evil.example\">link</a><img src=\"file:///etc/passwd\">";
    LocalServer server({{"version:6\nnews:" + markup}});
    UiRig rig(ProgramFolder(), server.Settings());
    QTRY_VERIFY(Finished(rig));
    QLabel* news = rig.startup().lblNews;
    QCOMPARE(news->text(), QStringLiteral("news:\n") + QString::fromLatin1(markup));
    QCOMPARE(news->textFormat(), Qt::PlainText);
    QVERIFY(!news->openExternalLinks());
  }

  void theGameClockStandsStillWhileTheQuestionIsOpen() {
    // The reply comes once a single-player game is running.
    LocalServer server({{"version:7\nnews:Hello"}, 600});
    UiRig rig(ProgramFolder(), server.Settings());
    rig.startup().menuOnePlayer->trigger();
    std::uint32_t ticksWhenAsked = 0, ticksWhenAnswered = 0;
    rig.services.onQuestion = [&](const std::string&) {
      ticksWhenAsked = rig.g.tickSerial;
      QTest::qWait(500);  // the player reads the question; ten ticks would pass
      ticksWhenAnswered = rig.g.tickSerial;
      return false;
    };
    QTRY_VERIFY(!rig.services.questions.empty());
    QVERIFY2(ticksWhenAsked > 0, "the game ran before the question");
    QCOMPARE(ticksWhenAnswered, ticksWhenAsked);
    QTRY_VERIFY(rig.g.tickSerial > ticksWhenAnswered + 2);  // and runs again after it
    QCOMPARE(rig.g.boxesOpen, 0);
  }

  void anEmptyHostSwitchesTheCheckOff() {
    UiRig rig(ProgramFolder(), WebSettings{});
    QCOMPARE(rig.frontEnd->Update()->Socket().state(), QAbstractSocket::UnconnectedState);
    QVERIFY(Finished(rig));
  }

  void theMakersItemOpensTheConfiguredHomePage() {
    WebSettings web;
    web.homePageUrl = "https://maker.example/home";
    UiRig rig(ProgramFolder(), web);
    rig.startup().menuAboutMaker->trigger();
    QCOMPARE(rig.opened, std::vector<std::string>{"https://maker.example/home"});
  }

  void theEnvironmentReplacesTheBuiltInServer() {
    qputenv(kUpdateHostVariable, "127.0.0.1:9");
    const WebSettings local = BuiltInWebSettings();
    qputenv(kUpdateHostVariable, "");
    const WebSettings off = BuiltInWebSettings();
    qputenv(kUpdateHostVariable, "not a host");
    const WebSettings refused = BuiltInWebSettings();
    qunsetenv(kUpdateHostVariable);
    QCOMPARE(local.updateHost, std::string("127.0.0.1"));
    QCOMPARE(int{local.updatePort}, 9);
    QVERIFY(off.updateHost.empty());
    QVERIFY(refused.updateHost.empty());
  }

  void serverSettingsAreReadAsHostAndPort_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("download");
    QTest::newRow("name") << "updates.lonevector.example" << true << "updates.lonevector.example" << 80
                          << "http://updates.lonevector.example/arcade.zip";
    QTest::newRow("name and port") << "127.0.0.1:8080" << true << "127.0.0.1" << 8080
                                   << "http://127.0.0.1:8080/arcade.zip";
    QTest::newRow("IPv6 and port") << "[::1]:81" << true << "::1" << 81 << "http://[::1]:81/arcade.zip";
    QTest::newRow("empty: off") << "" << true << "" << 80 << "";
    QTest::newRow("a path") << "host/evil" << false << "" << 80 << "";
    QTest::newRow("user info") << "me@host" << false << "" << 80 << "";
    QTest::newRow("port out of range") << "host:70000" << false << "" << 80 << "";
    QTest::newRow("a blank") << "ho st" << false << "" << 80 << "";
  }
  void serverSettingsAreReadAsHostAndPort() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, download);
    WebSettings web;
    QCOMPARE(SetUpdateServer(web, text.toStdString()), accepted);
    QCOMPARE(QString::fromStdString(web.updateHost), host);
    QCOMPARE(int{web.updatePort}, port);
    if (!download.isEmpty()) QCOMPARE(QString::fromStdString(DefaultDownloadUrl(web)), download);
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::UpdateCheckTest)
#include "test_update_check.moc"
