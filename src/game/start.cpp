#include "game/start.h"

#include "base/data_folder.h"
#include "game/chatter.h"
#include "game/game.h"
#include "game/game_file.h"
#include "game/peer.h"
#include "game/roles.h"
#include "game/script.h"

namespace lv {

void InitGame(Game& g) {
  World& w = g.w;

  g.services.rng->Randomize(g.services.secondsSinceMidnight ? g.services.secondsSinceMidnight() : 0);
  if (ConnectsToHost(w.mode)) {
    ConnectToHost(g);
  }
  w.largestSpawnX =
      static_cast<std::int32_t>(RoundHalfEven(w.screenWidth - w.sprites[EnemySpriteKind(1)].Get(0)->Width()));
  w.laserCursor = 0;
  w.ticksSinceSpawn = 0;
  if (!ReadGameFileHeader(g, data_folder::kGameData)) {
    return;
  }
  InitHitPoints(w);
  InitChatter(g);
  w.levelNumber = 1;
  w.planeHalfWidth = static_cast<float>(w.sprites[SpriteKind::Plane].Get(0)->Width()) / 2;
  w.enemyHalfWidth = static_cast<float>(w.sprites[EnemySpriteKind(0)].Get(0)->Width()) / 2;
  w.enemyHalfHeight =
      static_cast<std::int16_t>(RoundHalfEven(w.sprites[EnemySpriteKind(0)].Get(0)->Height() / 2.0));
  w.windowHeight = w.screenHeight;
  w.windowWidth = w.screenWidth;
  w.players[0].alive = true;
  w.players[0].inGame = true;
  if (w.mode.twoPlayersLocal) {
    w.players[1].alive = true;
    w.players[1].inGame = true;
    w.sprites[SpriteKind::Plane].Get(1)->Show();
  }
  if (ListensForPeer(w.mode)) {
    w.enemyKinds = 3;
    w.enemyFire = true;
    BuildWave(w, *g.services.rng);
    ListenForPeer(g);
  }
  g.tickClock.SetInterval(tuning::kTickMs);
  if (RunsLevels(w.mode)) {
    StartLevel(g);
    if (g.ended) {
      return;
    }
    g.tickClock.SwitchOn();
  } else {
    w.firstLiveEnemy = 1;
  }
}

}  // namespace lv
