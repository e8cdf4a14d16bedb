#pragma once
// The battlefield: planes, laser slots, enemy slots, the planned wave, the enemy kinds and the
// game-wide values. Positions are twips (15 per pixel), x to the right, y downward, top-left corners.
//
// Widths follow the game's 16-bit records, with one deliberate exception: screen sizes and
// positions (largestSpawnX, baseLeft, wave x, sprite positions) are 32-bit, so displays wider than
// 2184 pixels (32767 twips) work.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/basics.h"
#include "base/tuning.h"
#include "game/sprites.h"

namespace lv {

class Random;

struct GameMode {
  bool twoPlayersLocal = false;
  bool networkGame = false;
  bool isHost = false;

  // The four games the title window starts.
  static constexpr GameMode Solo() { return {}; }
  static constexpr GameMode TwoOnOneComputer() { return {true, false, false}; }
  static constexpr GameMode Host() { return {false, true, true}; }
  static constexpr GameMode Join() { return {false, true, false}; }
};

struct PlayerState {
  bool alive = false;
  bool inGame = false;
  bool stoned = false;
  std::int16_t lives = 0;
  std::int16_t deathCounter = 0;
  float phase = 0;  // wobble angle, radians
};

struct LaserSlot {
  bool active = false;
  std::int16_t velocity = 0;  // twips added to Top per tick: +450 player, -400 enemy
  SpriteRef sprite;
};

struct EnemySlot {
  std::int16_t kind = 0;
  std::int16_t hitPoints = 0;
  bool alive = false;
  bool shown = false;
  bool exploding = false;
  bool finished = false;
  std::int16_t speed = 0;  // twips subtracted from Top per tick
  std::int16_t explosionCounter = 0;
  SpriteRef sprite;
};

struct WaveEntry {
  std::int16_t kind = 0;
  std::int32_t x = 0;  // spawn Left
  std::int16_t speed = 0;
};

struct World {
  World();

  // The display, twips.
  std::int32_t screenWidth = 15 * 1920;
  std::int32_t screenHeight = 15 * 1080;

  // The battlefield's size, twips: the game window's, which always sits at the screen's top-left
  // corner.
  std::int32_t windowWidth = tuning::kDesignWindowWidth;
  std::int32_t windowHeight = tuning::kDesignWindowHeight;

  // The battlefield's sprite arrays, one per SpriteKind.
  SpriteArrays sprites;

  std::array<PlayerState, 2> players{};
  std::array<std::int32_t, 2> baseLeft{};  // Left around which a stoned plane wobbles

  std::vector<LaserSlot> lasers;  // 0..16000
  std::int16_t laserCursor = 0;   // slot of the last shot

  std::vector<EnemySlot> enemies;  // 0..500; slot n is the n-th enemy spawned in the level
  std::vector<WaveEntry> wave;     // 0..500

  std::array<std::int16_t, tuning::kEnemyKinds> hitPointTable{};

  GameMode mode;

  std::int16_t levelNumber = 0;
  std::int16_t killCount = 0;
  // Enemies destroyed since the game start, whatever the scripts do to killCount: the best runs
  // count them. The rules never read it.
  std::int32_t runKills = 0;
  bool tripleShot = false;
  std::int16_t enemyKinds = 0;
  bool enemyFire = false;
  std::int16_t enemyCount = 0;
  std::int32_t firstLiveEnemy = 0;
  std::int16_t ticksSinceSpawn = 0;
  std::int32_t largestSpawnX = 0;
  float planeHalfWidth = 0;
  float enemyHalfWidth = 0;
  std::int16_t enemyHalfHeight = 0;
  std::string typedKeys;
  bool debugMode = false;  // read only by its own cheat, to choose the message it shows
  bool wobbleCheat = false;
  std::int16_t buildNumber = 0;  // the program's build, given at the program's start

  // The sprite a slot refers to, or nullptr when that element does not exist (any operation on
  // it is then skipped, as a failing statement of the tick is).
  Sprite* Resolve(const SpriteRef& ref);
  const Sprite* Resolve(const SpriteRef& ref) const;
  void DestroySprite(const SpriteRef& ref);
  SpriteArray* ArrayOf(SpriteKind kind);
};

void InitHitPoints(World& w);
void BuildWave(World& w, Random& rng);
// Prepares enemy slot `slot` for an enemy of `kind`: kind, hit points and a new hidden sprite
// element with index enemyCount. A kind outside 0..4 (bad data or a bad message) gets no sprite
// and no hit points: it is never shown, hit or counted, and the tick finishes it after ten ticks
// as it does any slot that is not alive.
void SpawnEnemy(World& w, int slot, int kind);
// The next enemy slot (enemyCount + 1) takes an enemy of `kind` that enters below the bottom edge
// at `left` and rises `speed` twips a tick: the wave's spawn beat and a peer's "CREATE" both come
// here. What the slot's last enemy left behind is cleared first. Returns the sprite's Left as read
// back after placing it (`left` for a kind with no sprite).
std::int32_t SpawnNextEnemy(World& w, int kind, std::int32_t left, std::int16_t speed);

}  // namespace lv
