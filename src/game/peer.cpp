#include "game/peer.h"

#include "game/announce.h"
#include "game/combat.h"
#include "game/game.h"
#include "game/roles.h"

namespace lv {

namespace {

constexpr char kNetworkError[] = "Network error!";
constexpr char kWayOut[] = " Esc to quit.";
constexpr char kNoNetworkPlay[] = "This program has no network play.";

// Where the joining side tried to go, as the player typed it.
std::string Destination(const Game& g) {
  return g.services.remoteAddress + " port " + std::to_string(g.services.netPort);
}

std::string FailureText(const Game& g, LinkFailure why) {
  const std::string& address = g.services.remoteAddress;
  switch (why) {
    case LinkFailure::Refused:
      return "Could not connect: nothing is listening at " + Destination(g) + ".";
    case LinkFailure::HostNotFound:
      return address.empty() ? std::string("Could not connect: no address was given.")
                             : "Could not connect: the address \"" + address + "\" could not be resolved.";
    case LinkFailure::NoAnswer:
      return "Could not connect: nothing answered at " + Destination(g) + ".";
    case LinkFailure::Broken:
      return "The connection to the other player broke.";
    case LinkFailure::Other:
      break;
  }
  return g.w.mode.isHost ? std::string("The connection to the other player failed.")
                         : "Could not connect to " + Destination(g) + ".";
}

// Kept for the battlefield and said at once where a terminal sees it; the box, if any, comes after.
void SetTrouble(Game& g, std::string why) {
  g.peer.trouble = std::move(why) + kWayOut;
  if (g.services.program != nullptr) g.services.program->Noted(g.peer.trouble);
}

// The planes' places by a plane ID: 1 puts the local plane at the right quarter.
void PlacePlanes(World& w, bool localOnRight) {
  const std::int32_t leftQuarter = static_cast<std::int32_t>(FloorToInt(w.screenWidth / 4.0));
  const std::int32_t rightQuarter = static_cast<std::int32_t>(FloorToInt(w.screenWidth * 3.0 / 4.0));
  w.sprites[SpriteKind::Plane].Get(0)->SetLeft(localOnRight ? rightQuarter : leftQuarter);
  w.sprites[SpriteKind::Plane].Get(1)->SetLeft(localOnRight ? leftQuarter : rightQuarter);
}

void ApplyPlaneId(Game& g, int planeId) {
  g.peer.connected = true;
  g.tickClock.SwitchOn();
  if (planeId == 0 || planeId == 1) {
    PlacePlanes(g.w, planeId == 1);
  } else {
    g.PostBox("Network error: no Plane ID !");
  }
  // Shown in every case; plane 1's flags stay as they are.
  g.w.sprites[SpriteKind::Plane].Get(1)->Show();
}

void ApplySpawn(Game& g, const PeerMessage& m) {
  World& w = g.w;
  if (w.enemyCount >= tuning::kMaxEnemiesPerLevel) {
    return;  // the table is full: the host never sends more than 500
  }
  SpawnNextEnemy(w, m.value, m.left, static_cast<std::int16_t>(tuning::kNetworkEnemySpeed));
}

// The plane ID, the spawns and the enemy shots are the host's to say; a host takes none of them
// from its peer, whose copy of the enemies follows the host's and never the other way round.
bool OnlyTheHostSays(MessageKind kind) {
  return kind == MessageKind::PlaneId || kind == MessageKind::Spawn || kind == MessageKind::EnemyShot;
}

void Apply(Game& g, const PeerMessage& m) {
  World& w = g.w;
  if (AnnouncesEnemies(w.mode) && OnlyTheHostSays(m.kind)) {
    return;
  }
  switch (m.kind) {
    case MessageKind::Position:
      w.sprites[SpriteKind::Plane].Get(1)->SetLeft(
          m.left);  // not baseLeft: a stoned remote plane wobbles back
      break;
    case MessageKind::PlayerShot:
      w.sprites[SpriteKind::Plane].Get(1)->SetLeft(m.left);
      PlaneFires(g, 1);
      break;
    case MessageKind::EnemyShot:
      EnemyFires(g, m.value);  // a slot with no enemy on this side fires nothing
      break;
    case MessageKind::PlaneId:
      ApplyPlaneId(g, m.value);
      break;
    case MessageKind::Spawn:
      ApplySpawn(g, m);
      break;
    case MessageKind::Hit:
      ApplyHit(g, 1, m.value);
      break;
  }
}

}  // namespace

void ConnectToHost(Game& g) {
  if (g.services.net == nullptr) {
    SetTrouble(g, kNoNetworkPlay);
    g.PostBox(kNetworkError);
    return;
  }
  g.services.net->Connect(g.services.remoteAddress, g.services.netPort);
}

void ListenForPeer(Game& g) {
  if (g.services.net == nullptr || !g.services.net->Listen(g.services.netPort)) {
    SetTrouble(g, g.services.net == nullptr
                      ? std::string(kNoNetworkPlay)
                      : "Cannot wait for a player: port " + std::to_string(g.services.netPort) +
                            " cannot be listened on (another program may be using it).");
    g.PostBox(kNetworkError);
  }
}

void PeerConnectionRequest(Game& g) {
  World& w = g.w;
  if (g.ended || g.peer.connected || !ListensForPeer(w.mode)) {
    return;
  }
  g.peer.connected = true;
  PlacePlanes(w, false);
  w.sprites[SpriteKind::Plane].Get(1)->Show();
  w.players[1].alive = true;
  SendPlaneId(g, 1);
  g.tickClock.SwitchOn();
}

void PeerDataArrival(Game& g, std::string_view bytes) {
  if (g.ended) {
    return;
  }
  ReadArrival(bytes, g.peer.waiting, kMaxWaitingMessages);
  ApplyWaitingPeerMessages(g);
}

void PeerError(Game& g, LinkFailure why) {
  if (g.ended) return;
  if (g.peer.connected && why == LinkFailure::Broken) {
    PeerClosed(g);
    return;
  }
  SetTrouble(g, FailureText(g, why));
  g.PostBox(kNetworkError);
}

void PeerClosed(Game& g) {
  if (g.ended || g.peer.left) return;
  if (g.peer.connected) {
    // The rules have the game go on, on either side; no box, only a line in the corner.
    g.peer.left = true;
    if (g.services.program != nullptr) g.services.program->Noted(std::string(kPeerLeftLine) + ".");
    return;
  }
  if (!ConnectsToHost(g.w.mode)) return;
  SetTrouble(g, "The host closed the connection (it may already be playing with someone else).");
}

void ApplyWaitingPeerMessages(Game& g) {
  std::vector<PeerMessage>& waiting = g.peer.waiting;
  // A message that posts a box leaves the ones after it waiting until the player has closed it.
  std::size_t applied = 0;
  while (applied < waiting.size() && g.MayGoOn()) Apply(g, waiting[applied++]);
  waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(applied));
}

}  // namespace lv
