#pragma once
// Who does what in each kind of game. Every rule that differs between a local game, the host of a
// network game and its joining side asks one of these, so a change of role touches this file only.

#include "game/world.h"

namespace lv {

// A local game (one player, or two on one computer) runs the level scripts: level start, level
// end and interlude, the pause key, and the clock from the game start on.
constexpr bool RunsLevels(const GameMode& m) { return !m.networkGame; }

// The local game and the host build a wave and spawn from it; the joining side spawns only what
// the host announces.
constexpr bool SpawnsFromWave(const GameMode& m) { return !m.networkGame || m.isHost; }

// The host decides the enemies for both sides: it announces each spawn and each enemy shot.
constexpr bool AnnouncesEnemies(const GameMode& m) { return m.networkGame && m.isHost; }

// Both sides of a network game tell the other where their own plane goes, when it fires and what
// a hit did to it; the other side alone decides about plane 1.
constexpr bool PeerFliesPlane1(const GameMode& m) { return m.networkGame; }

// At the game start the host listens for its peer and the joining side connects.
constexpr bool ListensForPeer(const GameMode& m) { return m.networkGame && m.isHost; }
constexpr bool ConnectsToHost(const GameMode& m) { return m.networkGame && !m.isHost; }

}  // namespace lv
