#include "game/peer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/combat.h"
#include "game/standing.h"
#include "game/tick.h"
#include "support/test_game.h"

namespace lv::test {
namespace {

// A network game started for one role, its clock still off until the peer is there.
struct NetGame : TestGame {
  explicit NetGame(bool host, std::int32_t widthTwips = 1920 * 15, std::int32_t heightTwips = 1080 * 15) {
    rng.SetFallback(0.5);
    g.w.screenWidth = widthTwips;
    g.w.screenHeight = heightTwips;
    g.services.remoteAddress = "198.51.100.7";
    g.services.netPort = 4242;
    Start(false, true, host);
  }
  void Arrive(std::string_view bytes) { PeerDataArrival(g, bytes); }
  Sprite& Plane(int p) { return *g.w.sprites[SpriteKind::Plane].Get(p); }
  PlayerState& Player(int p) { return g.w.players[static_cast<std::size_t>(p)]; }
  EnemySlot& Enemy(int slot) { return g.w.enemies[static_cast<std::size_t>(slot)]; }
};

TEST(Peer, TheHostListensAndTheJoiningSideConnectsOnTheGamesPort) {
  NetGame host(true);
  EXPECT_EQ(host.services.listens, std::vector<std::uint16_t>{4242});
  EXPECT_TRUE(host.services.messages.empty());
  NetGame joining(false);
  EXPECT_EQ(joining.services.connects, std::vector<std::string>{"198.51.100.7 4242"});
  EXPECT_FALSE(joining.g.tickClock.enabled);

  TestGame taken;
  taken.rng.SetFallback(0.5);
  taken.services.listenSucceeds = false;  // the port is taken
  taken.Start(false, true, true);
  EXPECT_EQ(taken.services.messages, std::vector<std::string>{"Network error!"});
  EXPECT_FALSE(taken.g.tickClock.enabled);

  PeerError(joining.g, LinkFailure::Refused);
  EXPECT_EQ(joining.services.messages, std::vector<std::string>{"Network error!"});
  EXPECT_FALSE(joining.g.tickClock.enabled) << "nothing else changes";
}

struct FailureCase {
  bool host;
  const char* address;
  LinkFailure why;
  const char* line;
};

// The box says only "Network error!"; the battlefield and standard error say why, and are set
// before the box opens, so nothing waits for the player's answer.
TEST(Peer, ANetworkErrorSaysWhyBesideTheBox) {
  const FailureCase cases[] = {
      {false, "198.51.100.7", LinkFailure::Refused,
       "Could not connect: nothing is listening at 198.51.100.7 port 4242. Esc to quit."},
      {false, "no-such-host.invalid", LinkFailure::HostNotFound,
       "Could not connect: the address \"no-such-host.invalid\" could not be resolved. Esc to quit."},
      {false, "", LinkFailure::HostNotFound, "Could not connect: no address was given. Esc to quit."},
      {false, "192.0.2.1", LinkFailure::NoAnswer,
       "Could not connect: nothing answered at 192.0.2.1 port 4242. Esc to quit."},
      {false, "[2001:db8::1]", LinkFailure::Other,
       "Could not connect to [2001:db8::1] port 4242. Esc to quit."},
      {false, "198.51.100.7", LinkFailure::Broken, "The connection to the other player broke. Esc to quit."},
      {true, "", LinkFailure::Broken, "The connection to the other player broke. Esc to quit."},
      {true, "", LinkFailure::Other, "The connection to the other player failed. Esc to quit."},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.line);
    NetGame side(c.host);
    side.g.services.remoteAddress = c.address;
    std::string troubleWhileBoxOpen;
    side.services.onMessage = [&](const std::string&) { troubleWhileBoxOpen = side.g.peer.trouble; };
    PeerError(side.g, c.why);
    EXPECT_EQ(side.services.messages, std::vector<std::string>{"Network error!"});
    EXPECT_EQ(troubleWhileBoxOpen, c.line);
    EXPECT_EQ(side.g.peer.trouble, c.line);
    EXPECT_EQ(side.services.notes, std::vector<std::string>{c.line});
  }

  TestGame taken;
  taken.rng.SetFallback(0.5);
  taken.g.services.netPort = 4242;
  taken.services.listenSucceeds = false;
  taken.Start(false, true, true);
  EXPECT_EQ(taken.g.peer.trouble,
            "Cannot wait for a player: port 4242 cannot be listened on (another program may be using it). "
            "Esc to quit.");
  EXPECT_EQ(taken.services.notes.size(), 1u);

  NetGame ended(false);
  ended.g.ended = true;
  PeerError(ended.g, LinkFailure::Refused);
  EXPECT_EQ(ended.g.peer.trouble, "");
  EXPECT_TRUE(ended.services.notes.empty());
}

// A host that closes the connection before "BE" has turned the joining side away (it has its player
// already): said in the middle of the battlefield, never in a box. Once the game has begun a close,
// and a connection that breaks (the other computer stopped answering), is the other player leaving:
// the game goes on, with one line in the corner and in the notes, on either side.
TEST(Peer, AClosedConnectionIsATurnAwayBeforeBeAndThePeerLeavingAfter) {
  const std::string turnedAway =
      "The host closed the connection (it may already be playing with someone else). Esc to quit.";
  NetGame joining(false);
  PeerClosed(joining.g);
  EXPECT_EQ(joining.g.peer.trouble, turnedAway);
  EXPECT_EQ(joining.services.notes, std::vector<std::string>{turnedAway});
  EXPECT_TRUE(joining.services.messages.empty());
  EXPECT_FALSE(joining.g.tickClock.enabled);
  EXPECT_FALSE(joining.g.peer.left);

  const struct {
    bool host;
    void (*leave)(Game&);
  } cases[] = {
      {false, [](Game& g) { PeerClosed(g); }},
      {true, [](Game& g) { PeerClosed(g); }},
      {false, [](Game& g) { PeerError(g, LinkFailure::Broken); }},
      {true, [](Game& g) { PeerError(g, LinkFailure::Broken); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.host ? "host" : "joining side");
    NetGame side(c.host);
    if (c.host) {
      PeerConnectionRequest(side.g);
    } else {
      side.Arrive("BE 1");
    }
    c.leave(side.g);
    PeerClosed(side.g);  // a close after the break: said once
    EXPECT_TRUE(side.g.peer.left);
    EXPECT_EQ(side.g.peer.trouble, "");
    EXPECT_EQ(side.services.notes, std::vector<std::string>{"The other player has left."});
    EXPECT_TRUE(side.services.messages.empty());
    EXPECT_TRUE(side.g.tickClock.enabled);
  }
}

TEST(Peer, AcceptingPlacesThePlanesByTheScreenAndSendsBe1Once) {
  NetGame host(true, 15360);
  PeerConnectionRequest(host.g);
  EXPECT_EQ(host.Plane(0).Left(), 3840);
  EXPECT_EQ(host.Plane(1).Left(), 11520);
  EXPECT_TRUE(host.Plane(1).Visible());
  EXPECT_EQ(host.Player(1).alive, true);
  EXPECT_TRUE(host.g.tickClock.enabled);
  EXPECT_EQ(host.services.sent, std::vector<std::string>{"BE 1"});

  host.Plane(0).SetLeft(100);
  PeerConnectionRequest(host.g);  // a second peer does not disturb the game in progress
  EXPECT_EQ(host.Plane(0).Left(), 100);
  EXPECT_EQ(host.services.sent.size(), 1u);

  NetGame joining(false, 15360);
  joining.Arrive(host.services.sent[0]);
  EXPECT_EQ(joining.Plane(0).Left(), 11520);
  EXPECT_EQ(joining.Plane(1).Left(), 3840);
}

struct BeCase {
  const char* bytes;
  std::int32_t left0, left1;
  std::vector<std::string> messages;
};

TEST(Peer, BeStartsTheClockAndPlacesThePlanesByItsPlaneId) {
  const BeCase cases[] = {
      {"BE 0", 7200, 21600, {}},
      {"BE 1", 21600, 7200, {}},
      {"BE 7", 360, 1920, {"Network error: no Plane ID !"}},
      {"BE 99999", 360, 1920, {"Network error: no Plane ID !"}},
  };
  for (const BeCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    NetGame joining(false);
    bool clockOnDuringBox = false;
    joining.services.onMessage = [&](const std::string&) { clockOnDuringBox = joining.g.tickClock.enabled; };
    joining.Arrive(c.bytes);
    EXPECT_TRUE(joining.g.tickClock.enabled);
    EXPECT_EQ(joining.Plane(0).Left(), c.left0);
    EXPECT_EQ(joining.Plane(1).Left(), c.left1);
    EXPECT_TRUE(joining.Plane(1).Visible());
    EXPECT_EQ(joining.Player(1).alive, false) << "plane 1's flags are not touched";
    EXPECT_EQ(joining.services.messages, c.messages);
    EXPECT_EQ(clockOnDuringBox, !c.messages.empty());
  }
}

TEST(Peer, HitActsOnlyWithOutcomesZeroAndOne) {
  NetGame host(true);
  PeerConnectionRequest(host.g);
  host.Arrive("HIT  5");
  EXPECT_EQ(host.Player(1).stoned, false);
  EXPECT_EQ(host.Player(1).alive, true);
  host.Arrive("HIT  0");
  EXPECT_EQ(host.Player(1).stoned, true);
  EXPECT_EQ(host.g.w.baseLeft[1], host.Plane(1).Left());
  host.Arrive("HIT  1");
  EXPECT_EQ(host.Player(1).alive, false);
  EXPECT_EQ(host.Player(1).lives, -1);
  EXPECT_EQ(host.Plane(1).Top(), -800) << "it stays above the screen for good";
  EXPECT_EQ(host.services.sent, std::vector<std::string>{"BE 1"}) << "a reported hit is not reported back";
}

// The other side's plane, blown up by its "HIT  1", plays its explosion out as a local plane on its
// last life does, on either side (the joining side never set its alive flag), and stays out.
TEST(Peer, TheRemotePlanesExplosionPlaysOutAndThePlaneStaysOut) {
  for (const bool host : {true, false}) {
    SCOPED_TRACE(host ? "host" : "joining side");
    NetGame side(host);
    if (host) {
      PeerConnectionRequest(side.g);
    } else {
      side.Arrive("BE 1");
    }
    side.Arrive("HIT  0");
    side.Ticks(3);
    side.Arrive("HIT  1");
    const Sprite& explosion = *side.g.w.sprites[SpriteKind::PlaneExplosion].Get(1);
    EXPECT_TRUE(explosion.Visible());
    side.Ticks(9);
    EXPECT_TRUE(explosion.Visible()) << "shown for the local plane's ten ticks";
    side.Ticks(1);
    EXPECT_FALSE(explosion.Visible());
    side.Ticks(100);
    EXPECT_EQ(side.Player(1).alive, false);
    EXPECT_EQ(side.Player(1).stoned, false);
    EXPECT_EQ(side.Player(1).inGame, false) << "its countdown has ended";
    EXPECT_EQ(side.Plane(1).Top(), -800);
    EXPECT_TRUE(PlaneIsOut(side.g.w, 1));
  }
}

TEST(Peer, TheHostTakesNoPlaneIdSpawnOrEnemyShotFromItsPeer) {
  NetGame host(true);
  PeerConnectionRequest(host.g);
  host.g.w.enemyCount = 3;
  SpawnEnemy(host.g.w, 3, 0);
  const std::int16_t cursor = host.g.w.laserCursor;
  host.Arrive("BE 0CREATE  2, 5430# 4EN_LSR  3");
  EXPECT_EQ(host.Plane(0).Left(), 7200) << "still at the left quarter";
  EXPECT_EQ(host.g.w.enemyCount, 3) << "the host's slots stay its own";
  EXPECT_EQ(host.g.w.laserCursor, cursor);
  EXPECT_EQ(host.services.sent, std::vector<std::string>{"BE 1"});
}

TEST(Peer, AStonedRemotePlaneWobblesBackToWhereItWasStoned) {
  NetGame joining(false);
  joining.Arrive("BE 1");
  joining.Arrive("FRIEND  5000HIT  0");
  joining.Arrive("FRIEND  9000");
  EXPECT_EQ(joining.Plane(1).Left(), 9000);
  EXPECT_EQ(joining.g.w.baseLeft[1], 5000);
  const float phase = joining.Player(1).phase;
  joining.Ticks(1);
  EXPECT_EQ(joining.Plane(1).Left(), 5000 + static_cast<int>(std::floor(std::sin(double{phase}) * 900)));

  joining.Arrive("PL_LSR  12000");  // the shot starts from the reported position all the same
  const LaserSlot& laser = joining.g.w.lasers[static_cast<std::size_t>(joining.g.w.laserCursor)];
  EXPECT_EQ(joining.g.w.Resolve(laser.sprite)->Left(), 12000 + 450);
  EXPECT_EQ(joining.g.w.baseLeft[1], 5000);
  EXPECT_TRUE(joining.services.sent.empty()) << "the remote plane's shot is never announced back";
}

TEST(Peer, JoinedMessagesEachActWithTheirOwnNumbers) {
  NetGame joining(false);
  joining.Arrive("BE 1");
  joining.Arrive("FRIEND  5430PL_LSR  5500");
  EXPECT_EQ(joining.Plane(1).Left(), 5500);
  const LaserSlot& laser = joining.g.w.lasers[static_cast<std::size_t>(joining.g.w.laserCursor)];
  EXPECT_EQ(joining.g.w.Resolve(laser.sprite)->Left(), 5500 + 450);

  joining.Arrive("HIT  0CREATE  1, 700# 1CREATE  2, 800# 2");
  EXPECT_EQ(joining.g.w.enemyCount, 2) << "a spawn that does not stand first is not lost";
  EXPECT_EQ(joining.g.w.Resolve(joining.Enemy(2).sprite)->Left(), 800);
}

struct SpawnCase {
  std::int16_t enemyCountBefore;
  int slot;
};

// The host has a wider screen: the enemy enters at the host's Left and at this side's bottom.
TEST(Peer, CreateFillsTheJoiningSidesNextSlotAsTheSpawnBeatDoes) {
  for (const SpawnCase c : {SpawnCase{16, 17}, SpawnCase{15, 16}, SpawnCase{0, 1}, SpawnCase{499, 500}}) {
    SCOPED_TRACE(c.enemyCountBefore);
    NetGame joining(false, 15360, 8640);
    joining.Arrive("BE 1");
    joining.g.w.enemyCount = c.enemyCountBefore;
    EnemySlot& e = joining.Enemy(c.slot);
    e.alive = true;
    e.explosionCounter = 7;  // left over from an earlier enemy
    joining.Arrive("CREATE  2, 25430# 17");
    EXPECT_EQ(joining.g.w.enemyCount, c.slot);
    EXPECT_EQ(e.kind, 2);
    EXPECT_EQ(e.speed, 100);
    EXPECT_EQ(e.hitPoints, 3);
    EXPECT_EQ(e.alive, false);
    EXPECT_EQ(e.explosionCounter, 0);
    const Sprite& s = *joining.g.w.Resolve(e.sprite);
    EXPECT_EQ(s.Left(), 25430);
    EXPECT_EQ(s.Top(), 8640);
    EXPECT_FALSE(s.Visible());
  }
  NetGame full(false);
  full.g.w.enemyCount = 500;
  full.Arrive("CREATE  2, 25430# 501");
  EXPECT_EQ(full.g.w.enemyCount, 500) << "a spawn beyond slot 500 is dropped";
}

TEST(Peer, EnemyShotsFireOnlyFromEnemiesThisSideHas) {
  NetGame joining(false);
  joining.Arrive("BE 1");
  joining.Arrive("CREATE  2, 5000# 1");
  const std::int16_t before = joining.g.w.laserCursor;
  joining.Arrive("EN_LSR  1");
  EXPECT_EQ(joining.g.w.laserCursor, before + 2) << "a kind-2 enemy fires from both edges";
  joining.Arrive("EN_LSR  2EN_LSR  0EN_LSR  500");  // no enemy sprite in these slots
  EXPECT_EQ(joining.g.w.laserCursor, before + 2);
  joining.g.w.DestroySprite(joining.Enemy(1).sprite);  // as the sweep does
  joining.Arrive("EN_LSR  1");
  EXPECT_EQ(joining.g.w.laserCursor, before + 2);
  EXPECT_TRUE(joining.services.sent.empty()) << "the joining side announces no enemy shot";
}

// While a box waits for the player no message is applied; after OK every one that came meanwhile
// is, in the order it came, none lost.
TEST(Peer, MessagesWaitWhileABoxIsOpenAndKeepTheirOrder) {
  NetGame joining(false);
  joining.Arrive("BE 1");
  joining.services.keepOpen = true;
  joining.g.PostBox("Unknown instruction #9");  // as a tick's kill pass posts it
  joining.Arrive("FRIEND  100");
  joining.Arrive("garbage");
  joining.Arrive("FRIEND  200PL_LSR  300");
  EXPECT_EQ(joining.Plane(1).Left(), 7200) << "nothing is applied behind the box";
  ApplyWaitingPeerMessages(joining.g);
  EXPECT_EQ(joining.Plane(1).Left(), 7200);
  const int lasers = joining.g.w.laserCursor;
  ASSERT_TRUE(joining.services.CloseOldest());
  ApplyWaitingPeerMessages(joining.g);
  EXPECT_EQ(joining.Plane(1).Left(), 300);
  EXPECT_EQ(joining.g.w.laserCursor, lasers + 1) << "the shot from 300 was fired";
  EXPECT_TRUE(joining.g.peer.waiting.empty());

  // A box posted by one message leaves the rest of its arrival, and what comes meanwhile, waiting.
  joining.Arrive("BE 3FRIEND  500");
  EXPECT_EQ(joining.services.messages.back(), "Network error: no Plane ID !");
  joining.Arrive("FRIEND  400");
  EXPECT_EQ(joining.Plane(1).Left(), 300);
  ASSERT_TRUE(joining.services.CloseOldest());
  ApplyWaitingPeerMessages(joining.g);
  EXPECT_EQ(joining.Plane(1).Left(), 400) << "500, then 400, in the order they came";
  EXPECT_EQ(joining.g.boxesOpen, 0);
}

}  // namespace
}  // namespace lv::test
