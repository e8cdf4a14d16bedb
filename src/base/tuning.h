#pragma once
// Every fixed number of the battlefield, named once, with its unit.

#include <cstdint>

#include "base/build_number.h"  // kBuildNumber, this program's build: made from the project version

namespace lv::tuning {

inline constexpr int kTwipsPerPixel = 15;

// The wobble of a stoned plane swings from phase 0 up to this value of pi, then starts again: the
// game's own digits, compared as a double with the plane's 32-bit float phase.
inline constexpr double kPi = 3.14159265358979;

// Clock.
inline constexpr int kTickMs = 50;          // the game clock's (tickClock) interval
inline constexpr int kSpawnBeatTicks = 11;  // an enemy spawns every 11th tick

// Table sizes (highest index + 1).
inline constexpr int kLaserSlots = 16001;
inline constexpr int kEnemySlots = 501;
inline constexpr int kWaveEntries = 501;
inline constexpr int kMaxEnemiesPerLevel = 500;
inline constexpr int kEnemyKinds = 5;

// A pointer position is taken within this many twips either side of the origin: far beyond any
// screen, and small enough that a position plus any size or offset stays inside 32 bits.
inline constexpr std::int32_t kFarthestTwips = 1 << 28;

// Sprite sizes in twips (pictures are these divided by 15).
inline constexpr int kPlane0Width = 900, kPlane0Height = 990;
inline constexpr int kPlane1Width = 900, kPlane1Height = 975;
inline constexpr int kPlaneExplosionWidth = 765, kPlaneExplosionHeight = 780;
inline constexpr int kLaserWidth = 75, kLaserHeight = 390;
inline constexpr int kEnemyWidth[kEnemyKinds] = {750, 1050, 900, 1575, 1575};
inline constexpr int kEnemyHeight[kEnemyKinds] = {990, 915, 990, 2235, 2235};
inline constexpr int kEnemyExplosionWidth = 1560, kEnemyExplosionHeight = 1335;

// Design positions of the planes, twips.
inline constexpr int kPlane0Left = 360, kPlane1Left = 1920, kPlaneTop = 200;

// Design size of the game window, twips (the game start makes it the screen's size).
inline constexpr int kDesignWindowWidth = 10680, kDesignWindowHeight = 11520;

// Speeds, twips per tick.
inline constexpr int kPlayerLaserVelocity = 450;  // downward
inline constexpr int kEnemyLaserVelocity = -400;  // upward
inline constexpr int kKeyboardStep = 450;         // one arrow key press
inline constexpr int kWaveSpeedBase = 80;         // wave speeds run 80..129
inline constexpr int kWaveSpeedRange = 50;
inline constexpr int kNetworkEnemySpeed = 100;

// Hits and explosions.
inline constexpr int kEnemyExplosionTicks = 10;
inline constexpr int kPlaneReturnTicks = 25;
inline constexpr int kPlaneExplosionVisibleTicks = 10;
inline constexpr int kPlaneReturnStep = 40;  // twips per tick while sliding back in
inline constexpr int kPlaneAboveScreenTop = -800;
inline constexpr int kWobbleAmplitude = 900;  // twips
inline constexpr double kWobbleStep = 0.1;    // radians per tick

inline constexpr int kHitPoints[kEnemyKinds] = {1, 2, 3, 6, 8};

// The interlude between levels: its box, centred on the screen, and how long it stays.
inline constexpr std::int32_t kInterludeWidth = 4860;  // twips
inline constexpr std::int32_t kInterludeHeight = 945;
inline constexpr int kFirstInterludeMs = 16000;  // into level 2, while the call plays
inline constexpr int kInterludeMs = 3000;

// Gamepads (stick and trigger travel is -32768..32767).
inline constexpr int kPadStickAsArrow = 16384;        // pad 1: half tilt holds an arrow
inline constexpr int kPadDeadZone = 8000;             // pad 2: no travel nearer the centre
inline constexpr int kPadTriggerAsButton = 16384;     // half pressed
inline constexpr double kPadFullTiltTwipsPerMs = 24;  // pad 2 at full tilt: 1600 pixels a second
inline constexpr int kPadRumbleMs = 300;              // a hit plane's pad shakes this long

// The network game's TCP port, unless LONEVECTOR_PORT names another.
inline constexpr std::uint16_t kNetworkPort = 1200;

}  // namespace lv::tuning
