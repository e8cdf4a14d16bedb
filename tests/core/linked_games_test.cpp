// Both sides of a network game play a scripted minute in one process; after every tick and its
// delivery they must agree on what the messages carry.
#include "support/linked_games.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/combat.h"
#include "game/controls.h"
#include "net/messages.h"

namespace lv::test {
namespace {

const Sprite* EnemySprite(const Game& g, int slot) {
  return g.w.Resolve(g.w.enemies[static_cast<std::size_t>(slot)].sprite);
}

// The lasers the messages in `bytes` start on the receiving side, as it stands before they arrive.
int LasersStartedBy(const std::string& bytes, const Game& receiver) {
  std::vector<PeerMessage> messages;
  ReadArrival(bytes, messages, 100000);
  int lasers = 0;
  for (const PeerMessage& m : messages) {
    if (m.kind == MessageKind::PlayerShot) ++lasers;
    if (m.kind == MessageKind::EnemyShot && EnemySprite(receiver, m.value) != nullptr) {
      lasers += receiver.w.enemies[static_cast<std::size_t>(m.value)].kind == 2 ? 2 : 1;
    }
  }
  return lasers;
}

// One side's plane as the other side shows it: where the owner last put it, unless it wobbles.
void ExpectRemoteFollows(const Game& owner, const Game& viewer) {
  const PlayerState& own = owner.w.players[0];
  const PlayerState& remote = viewer.w.players[1];
  if (own.alive && !own.stoned && !remote.stoned) {
    EXPECT_EQ(viewer.w.sprites[SpriteKind::Plane].Get(1)->Left(),
              owner.w.sprites[SpriteKind::Plane].Get(0)->Left());
  }
  // Stoned and blown up only by its owner, who tells every outcome, a stoned plane's end included.
  EXPECT_EQ(remote.stoned, own.stoned);
  EXPECT_EQ(remote.lives < 0, own.lives < 0);
}

TEST(LinkedGames, BothSidesAgreeOverAScriptedMinute) {
  // The host's screen is wider: positions are exchanged in twips as they stand.
  LinkedGames games(11, 1920 * 15, 1080 * 15, 1280 * 15, 720 * 15);
  games.Connect();
  ASSERT_TRUE(games.Joining().tickClock.enabled);
  // Each side has placed both planes by its own screen; they agree from the first move on.
  EXPECT_EQ(games.Joining().w.sprites[SpriteKind::Plane].Get(1)->Left(), 4800);
  DeliverMouseMove(games.Host(), 3000);
  DeliverMouseMove(games.Joining(), 9000);
  games.Deliver();
  SplitMix64 pilot(5);
  int enemyShots = 0;
  int hits = 0;
  int checkedSpawns = 0;
  for (int tick = 1; tick <= 1200; ++tick) {
    for (Game* g : {&games.Host(), &games.Joining()}) {
      if (tick % 7 == 0) DeliverMouseMove(*g, static_cast<std::int32_t>(pilot.NextBits() % 25000));
      if (tick % 3 == 0) DeliverMouseDown(*g);
    }
    const int before = games.Host().w.enemyCount;
    StepMainTick(games.Host());
    StepMainTick(games.Joining());
    const int expectedLasers = LasersStartedBy(games.HostSide().outbox, games.Joining());
    const std::int16_t cursor = games.Joining().w.laserCursor;
    games.Deliver();
    SCOPED_TRACE(tick);
    EXPECT_EQ(games.Joining().w.laserCursor - cursor, expectedLasers);

    ASSERT_EQ(games.Joining().w.enemyCount, games.Host().w.enemyCount) << "slot numbers stay in step";
    for (int slot = before + 1; slot <= games.Host().w.enemyCount; ++slot, ++checkedSpawns) {
      EXPECT_EQ(games.Joining().w.enemies[slot].kind, games.Host().w.enemies[slot].kind);
      EXPECT_EQ(EnemySprite(games.Joining(), slot)->Left(), EnemySprite(games.Host(), slot)->Left());
      EXPECT_EQ(EnemySprite(games.Joining(), slot)->Top(), 720 * 15);
    }
    ExpectRemoteFollows(games.Host(), games.Joining());
    ExpectRemoteFollows(games.Joining(), games.Host());
  }
  for (const std::string& text : games.HostSide().services.sent) enemyShots += text.rfind("EN_LSR", 0) == 0;
  for (LinkedSide* side : {&games.HostSide(), &games.JoiningSide()}) {
    for (const std::string& text : side->services.sent) hits += text.rfind("HIT", 0) == 0;
  }
  EXPECT_EQ(checkedSpawns, 1200 / 11);
  EXPECT_GT(enemyShots, 0);
  EXPECT_GT(hits, 0);
  RecordProperty("enemyShots", enemyShots);
  RecordProperty("hits", hits);
}

// A plane stoned by one hit and blown up by the next goes down on both screens, and its explosion
// plays out on the other side too. Hits draw stoned or blown up evenly: games are tried seed by seed
// until a first hit stones the plane.
TEST(LinkedGames, AStonedPlaneThatIsHitAgainGoesDownOnBothScreens) {
  for (const bool hostsPlane : {true, false}) {
    SCOPED_TRACE(hostsPlane ? "the host's plane" : "the joining side's plane");
    bool stonedFirst = false;
    for (std::uint64_t seed = 1; seed < 64 && !stonedFirst; ++seed) {
      LinkedGames games(seed, 1920 * 15, 1080 * 15, 1920 * 15, 1080 * 15);
      games.Connect();
      Game& owner = hostsPlane ? games.Host() : games.Joining();
      Game& viewer = hostsPlane ? games.Joining() : games.Host();
      PlayerHit(owner, 0);
      games.Deliver();
      if (!owner.w.players[0].stoned) continue;
      stonedFirst = true;
      EXPECT_TRUE(viewer.w.players[1].stoned);
      PlayerHit(owner, 0);
      games.Deliver();
      EXPECT_FALSE(owner.w.players[0].alive);
      EXPECT_FALSE(viewer.w.players[1].stoned);
      EXPECT_EQ(viewer.w.players[1].lives, -1);
      const Sprite& explosion = *viewer.w.sprites[SpriteKind::PlaneExplosion].Get(1);
      EXPECT_TRUE(explosion.Visible());
      for (int tick = 0; tick < tuning::kPlaneReturnTicks; ++tick) StepMainTick(viewer);
      EXPECT_FALSE(explosion.Visible());
    }
    EXPECT_TRUE(stonedFirst) << "no game of 63 began with a stoning hit";
  }
}

}  // namespace
}  // namespace lv::test
