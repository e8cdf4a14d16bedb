// Two whole games in one process, host and joining side, connected over loopback through the
// game's own sockets, play a minute (1200 ticks) in step with scripted players: after every step
// both sides agree on the planes' places, the spawned enemies and their slot numbers, the shots of
// planes and enemies, and what hits did to each plane.

#include <QtTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/controls.h"
#include "game/game.h"
#include "game/start.h"
#include "game/tick.h"
#include "headless/headless.h"
#include "patience.h"
#include "platform/net_link.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

// Records what the game sends, then hands it to the real link.
class TappedLink : public NetLink {
 public:
  explicit TappedLink(QtNetLink& link) : link_(link) {}
  void Send(const std::string& text) override {
    sent.push_back(text);
    bytesSent += text.size();
    link_.Send(text);
  }
  bool Listen(std::uint16_t port) override { return link_.Listen(port); }
  void Connect(const std::string& address, std::uint16_t port) override { link_.Connect(address, port); }

  std::vector<std::string> sent;
  std::size_t bytesSent = 0;

 private:
  QtNetLink& link_;
};

struct Side {
  Side(bool host, std::uint64_t seed) : rng(seed) {
    g.services.rng = &rng;
    g.services.dialogs = &services;
    g.services.program = &services;
    g.services.files = &files;
    g.services.programFolder = ProgramFolder().toStdString();
    g.services.net = &tap;
    g.w.screenWidth = 1920 * tuning::kTwipsPerPixel;
    g.w.screenHeight = 1080 * tuning::kTwipsPerPixel;
    g.w.mode = GameMode{false, true, host};
  }
  QtNetLink::Events CountedEvents() {
    QtNetLink::Events events = GameLinkEvents(g);
    events.dataArrival = [this, apply = events.dataArrival](std::string_view bytes) {
      bytesReceived += bytes.size();
      apply(bytes);
    };
    return events;
  }
  std::size_t Said() const { return tap.sent.size(); }

  SplitMix64 rng;
  HeadlessServices services;  // boxes and the program's end, recorded
  DiskFiles files;
  Game g;
  std::size_t bytesReceived = 0;
  QtNetLink link{CountedEvents()};
  TappedLink tap{link};
};

// Lasers fired since the laser cursor stood at `before` (it goes round all slots).
int LasersFired(const World& w, int before) {
  return (w.laserCursor - before + tuning::kLaserSlots) % tuning::kLaserSlots;
}

// The lasers that shot messages stand for on `w`: one per plane shot, per enemy shot one, or two
// for kind 2, which fires from both edges. With `presentOnly`, an enemy without a sprite on `w`
// fires nothing (each side works out for itself which enemies are left).
int LasersAnnounced(const World& w, const std::vector<std::string>& sent, std::size_t from,
                    bool presentOnly) {
  int lasers = 0;
  for (std::size_t i = from; i < sent.size(); ++i) {
    if (sent[i].rfind("PL_LSR", 0) == 0) ++lasers;
    if (sent[i].rfind("EN_LSR", 0) != 0) continue;
    const EnemySlot& enemy = w.enemies[static_cast<std::size_t>(std::stoi(sent[i].substr(6)))];
    if (!presentOnly || w.Resolve(enemy.sprite) != nullptr) lasers += enemy.kind == 2 ? 2 : 1;
  }
  return lasers;
}

int CountOf(const std::vector<std::string>& sent, std::size_t from, const std::string& keyword) {
  return static_cast<int>(std::count_if(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.end(),
                                        [&](const std::string& m) { return m.rfind(keyword, 0) == 0; }));
}

// The scripted player of a side: glides across the screen and fires now and then.
void Play(Side& side, int step, int phase) {
  if (step % 3 == 0) {
    const int width = side.g.w.screenWidth;
    const int x = (step * 97 + phase) % (2 * width);
    DeliverMouseMove(side.g, x < width ? x : 2 * width - x);
  }
  if ((step + phase) % 7 == 0) DeliverMouseDown(side.g);
}

}  // namespace

class NetworkMinuteTest : public QObject {
  Q_OBJECT

  // Runs the event loop until `to` has applied every byte `from` sent.
  static void Deliver(Side& from, Side& to) {
    QTRY_COMPARE_WITH_TIMEOUT(to.bytesReceived, from.tap.bytesSent, kPatienceMs);
  }

  // Whatever `from` did since the marks, `to` did the same on its copy once delivered.
  static void ExpectMirrored(Side& from, Side& to, std::size_t saidMark, int fromCursor) {
    const int toCursor = to.g.w.laserCursor;
    Deliver(from, to);
    const World& a = from.g.w;
    const World& b = to.g.w;
    const auto& sent = from.tap.sent;
    QCOMPARE(LasersFired(a, fromCursor), LasersAnnounced(a, sent, saidMark, false));
    QCOMPARE(LasersFired(b, toCursor), LasersAnnounced(b, sent, saidMark, true));
    if (a.mode.isHost) {
      QCOMPARE(b.enemyCount, a.enemyCount);
      for (int slot = 1; slot <= a.enemyCount; ++slot) {
        QCOMPARE(b.enemies[static_cast<std::size_t>(slot)].kind,
                 a.enemies[static_cast<std::size_t>(slot)].kind);
      }
    }
    for (std::size_t i = saidMark; i < sent.size(); ++i) {
      if (sent[i].rfind("HIT", 0) != 0) continue;
      const bool stoned = sent[i] == "HIT  0";
      QCOMPARE(b.players[1].stoned, stoned ? true : a.players[0].stoned);
      if (!stoned) QCOMPARE(b.players[1].alive, false);
    }
    if (a.players[0].alive && !a.players[0].stoned) {
      QCOMPARE(b.sprites[SpriteKind::Plane].Get(1)->Left(), a.sprites[SpriteKind::Plane].Get(0)->Left());
    }
  }

 private slots:
  void hostAndJoiningSideAgreeForAMinute() {
    Side host(true, 11);
    Side joiner(false, 22);
    host.g.services.netPort = 0;
    InitGame(host.g);
    QVERIFY(host.link.IsListening());
    joiner.g.services.netPort = host.link.ListenPort();
    joiner.g.services.remoteAddress = "127.0.0.1";
    InitGame(joiner.g);
    QTRY_VERIFY(host.g.tickClock.enabled && joiner.g.tickClock.enabled);
    Deliver(host, joiner);
    const std::int32_t leftQuarter = host.g.w.screenWidth / 4;
    const std::int32_t rightQuarter = host.g.w.screenWidth * 3 / 4;
    QCOMPARE(host.g.w.sprites[SpriteKind::Plane].Get(0)->Left(), leftQuarter);
    QCOMPARE(joiner.g.w.sprites[SpriteKind::Plane].Get(1)->Left(), leftQuarter);
    QCOMPARE(joiner.g.w.sprites[SpriteKind::Plane].Get(0)->Left(), rightQuarter);
    QCOMPARE(host.g.w.sprites[SpriteKind::Plane].Get(1)->Left(), rightQuarter);

    for (int step = 0; step < 1200; ++step) {
      for (Side* side : {&host, &joiner}) {
        Side& other = side == &host ? joiner : host;
        const std::size_t said = side->Said();
        const int cursor = side->g.w.laserCursor;
        Play(*side, step, side == &host ? 0 : 5000);
        MainTick(side->g);
        ExpectMirrored(*side, other, said, cursor);
        if (QTest::currentTestFailed()) {
          qWarning("step %d, %s", step, side == &host ? "host" : "joining side");
          return;
        }
      }
    }
    // The minute had something of everything.
    QVERIFY(CountOf(host.tap.sent, 0, "CREATE") >= 20);
    QVERIFY(CountOf(host.tap.sent, 0, "EN_LSR") >= 1);
    QVERIFY(CountOf(host.tap.sent, 0, "PL_LSR") >= 1 && CountOf(joiner.tap.sent, 0, "PL_LSR") >= 1);
    QVERIFY(CountOf(host.tap.sent, 0, "HIT") + CountOf(joiner.tap.sent, 0, "HIT") >= 1);
    QVERIFY(host.services.messages.empty() && joiner.services.messages.empty());
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::NetworkMinuteTest)
#include "test_network_minute.moc"
