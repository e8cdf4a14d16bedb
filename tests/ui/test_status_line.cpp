// The status as the player reads it, in every kind of game: lives counted with the one a plane
// flies, a plane that will not fly again shown as out, and the words in the middle of the battlefield.

#include <QFile>
#include <QtTest>
#include <memory>
#include <vector>

#include "base/data_folder.h"
#include "game/combat.h"
#include "game/game.h"
#include "game/start.h"
#include "game/tick.h"
#include "headless/headless.h"
#include "picture/status_painter.h"
#include "ui_rig.h"

namespace lv::test {
namespace {

enum class Mode { OnePlayer, TwoOnOneComputer, NetworkHost, NetworkJoin };

const char* ModeName(Mode mode) {
  switch (mode) {
    case Mode::OnePlayer:
      return "one player";
    case Mode::TwoOnOneComputer:
      return "two on one computer";
    case Mode::NetworkHost:
      return "network host";
    case Mode::NetworkJoin:
      return "network join";
  }
  return "";
}

// A game of that kind started with the shipped campaign, its two sides met where it has two.
std::unique_ptr<HeadlessGame> Started(Mode mode) {
  QFile dataFile(QString::fromStdString(InDataFolder(ProgramFolder().toStdString(), data_folder::kGameData)));
  if (!dataFile.open(QIODevice::ReadOnly)) qFatal("no arcade.dat in the program folder");
  const QByteArray bytes = dataFile.readAll();
  auto rig =
      std::make_unique<HeadlessGame>("/game", std::vector<std::uint8_t>(bytes.begin(), bytes.end()), 4242);
  Game& g = *rig->g;
  g.services.audio = nullptr;
  g.w.mode = GameMode{(mode == Mode::TwoOnOneComputer),
                      (mode == Mode::NetworkHost || mode == Mode::NetworkJoin), (mode == Mode::NetworkHost)};
  InitGame(g);
  if (mode == Mode::NetworkHost) PeerConnectionRequest(g);
  if (mode == Mode::NetworkJoin) PeerDataArrival(g, "BE 1");
  return rig;
}

// A plane's count as a script or a cheat may leave it, then perhaps one explosion.
struct LivesCase {
  const char* name;
  std::int16_t lives;
  bool explodes;
  std::int32_t shown;
  bool out;
};

}  // namespace

class StatusLineTest : public QObject {
  Q_OBJECT

 private slots:
  void livesCountTheOneAPlaneFlies() {
    // Planes this side flies: a flying plane at 0 or -1 flies its last life as one at 1 does.
    const LivesCase flownHere[] = {
        {"flying at -1", -1, false, 1, false},
        {"flying at 0 (a network game's one life)", 0, false, 1, false},
        {"flying at 1", 1, false, 1, false},
        {"down to -1 (a network game's one life)", 0, true, 0, true},
        {"down to 0 (a local game's last life)", 1, true, 0, true},
        {"down to 1: comes back", 2, true, 1, false},
    };
    const std::pair<Mode, int> planesFlownHere[] = {
        {Mode::OnePlayer, 0},   {Mode::TwoOnOneComputer, 0}, {Mode::TwoOnOneComputer, 1},
        {Mode::NetworkHost, 0}, {Mode::NetworkJoin, 0},
    };
    // The other side's plane starts at 0 and is blown up only by its "HIT"; this side never
    // sets its alive flag on the joining side.
    const LivesCase flownThere[] = {
        {"as the game starts", 0, false, 1, false},
        {"flying at 1", 1, false, 1, false},
        {"blown up by its HIT, down to -1", 0, true, 0, true},
    };
    const std::pair<Mode, int> planesFlownThere[] = {{Mode::NetworkHost, 1}, {Mode::NetworkJoin, 1}};

    auto check = [](Mode mode, int p, const LivesCase& c) {
      const QByteArray trace =
          QByteArray(ModeName(mode)) + ", plane " + QByteArray::number(p) + ", " + c.name;
      const auto rig = Started(mode);
      Game& g = *rig->g;
      g.w.players[static_cast<std::size_t>(p)].lives = c.lives;
      if (c.explodes) {
        if (p == 1 && g.w.mode.networkGame) {
          PeerDataArrival(g, "HIT  1");
        } else {
          ApplyHit(g, p, 1);
        }
      }
      const StatusLine line = ReadStatusLine(g, QString());
      const auto i = static_cast<std::size_t>(p);
      QVERIFY2(line.planeInGame[i], trace.constData());
      QVERIFY2(line.lives[i] == c.shown, (trace + ": shows " + QByteArray::number(line.lives[i]) + " for " +
                                          QByteArray::number(g.w.players[i].lives))
                                             .constData());
      QVERIFY2(line.planeOut[i] == c.out, trace.constData());
    };
    for (const auto& [mode, p] : planesFlownHere) {
      for (const LivesCase& c : flownHere) check(mode, p, c);
    }
    for (const auto& [mode, p] : planesFlownThere) {
      for (const LivesCase& c : flownThere) check(mode, p, c);
    }
  }

  void theMiddleSaysWhyNothingMoreHappens() {
    const QString wayOut = QStringLiteral("Esc to quit");
    {
      // A local game: "Game over" once the last plane has finished going down, not before.
      const auto rig = Started(Mode::OnePlayer);
      Game& g = *rig->g;
      g.w.players[0].lives = 1;
      ApplyHit(g, 0, 1);
      QCOMPARE(ReadStatusLine(g, QString()).headline, QString());
      for (int i = 0; i < 100 && g.w.players[0].inGame; ++i) StepMainTick(g);
      const StatusLine line = ReadStatusLine(g, QString());
      QCOMPARE(line.headline, QStringLiteral("Game over"));
      QCOMPARE(line.hint, wayOut);
    }
    for (const Mode mode : {Mode::NetworkHost, Mode::NetworkJoin}) {
      const QByteArray trace(ModeName(mode));
      const auto rig = Started(mode);
      Game& g = *rig->g;
      PeerDataArrival(g, "HIT  1");  // the other side is out: this side plays on, nothing to say
      QVERIFY2(ReadStatusLine(g, QString()).headline.isEmpty(), trace.constData());
      ApplyHit(g, 0, 1);  // at once, while the other side's game goes on
      StatusLine line = ReadStatusLine(g, QString());
      QVERIFY2(line.headline == QStringLiteral("You are out"), trace.constData());
      QVERIFY2(line.hint == wayOut, trace.constData());
      // The other player leaving is said in the corner, the middle keeps what this side is.
      PeerError(g, LinkFailure::Broken);
      line = ReadStatusLine(g, QString());
      QVERIFY2(line.headline == QStringLiteral("You are out"), trace.constData());
      QVERIFY2(line.note == QStringLiteral("The other player has left"), trace.constData());
      // A connection that failed before the two met says more than being out.
      PeerError(g, LinkFailure::Other);
      line = ReadStatusLine(g, QString());
      QVERIFY2(line.headline == QStringLiteral("No connection"), trace.constData());
    }
  }

  void theMiddleIsDrawnOnlyWithWordsToSay() {
    const SpriteArt art = LoadSpriteArt(ProgramFolder(), 1.0, kScreen.size());
    StatusLine line;
    line.level = 1;
    line.planeInGame = {true, true};
    QCOMPARE(RenderStatusLine(line, art, kScreen.size(), 1.0).size(), std::size_t{1});
    line.planeOut = {true, false};
    line.headline = QStringLiteral("You are out");
    line.hint = QStringLiteral("Esc to quit");
    const std::vector<StatusPicture> pictures = RenderStatusLine(line, art, kScreen.size(), 1.0);
    QCOMPARE(pictures.size(), std::size_t{2});
    // In the middle rows of the screen, clear of the corner.
    QVERIFY(pictures[1].at.y() < kScreen.height() / 2.0);
    QVERIFY(pictures[1].at.y() + pictures[1].image.deviceIndependentSize().height() > kScreen.height() / 2.0);
    QVERIFY(pictures[1].at.y() + pictures[1].image.deviceIndependentSize().height() < pictures[0].at.y());
  }
};

}  // namespace lv::test

QTEST_MAIN(lv::test::StatusLineTest)
#include "test_status_line.moc"
