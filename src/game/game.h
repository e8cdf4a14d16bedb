#pragma once
// One running game: the battlefield, the level script, the sound gate, the radio chatter, the
// interlude, the game clock, and the services through which the game reaches the outside.

#include <cstdint>
#include <functional>
#include <string>

#include "game/chatter.h"
#include "game/clock.h"
#include "game/interlude.h"
#include "game/laser_targets.h"
#include "game/peer.h"
#include "game/random.h"
#include "game/services.h"
#include "game/sound_gate.h"
#include "game/world.h"
#include "levels/datafile.h"

namespace lv {

struct Services {
  Random* rng = nullptr;
  Dialogs* dialogs = nullptr;
  ProgramControl* program = nullptr;
  AudioOut* audio = nullptr;  // may be null: no sound
  Files* files = nullptr;
  InterludeView* interludeView = nullptr;        // may be null: nothing to show
  NetLink* net = nullptr;                        // may be null: no network
  std::string remoteAddress;                     // joining side: the host's address as the player typed it
  std::uint16_t netPort = tuning::kNetworkPort;  // the network game's TCP port
  GameObserver* observer = nullptr;              // may be null
  std::string programFolder;                     // where arcade.dat, sound/ and music/ lie
  // A data file played in place of the program folder's arcade.dat (a full path), such as a level
  // designer's own; empty: the program folder's.
  std::string gameDataFile;
  std::function<std::uint64_t()> secondsSinceMidnight;  // seed of the game start; null = 0
};

struct Game {
  World w;
  LevelScript script;
  SoundState sound;
  ChatterState chatter;
  InterludeState interlude;
  PeerState peer;

  Timer tickClock;               // the game clock: runs the main tick every 50 ms
  bool battleTakesInput = true;  // keys and mouse reach the battle (not while the interlude shows)
  bool ended = false;            // the program has been ended; nothing runs any more

  std::uint32_t tickSerial = 0;  // serial of the last MainTick, for drawing between tick positions
  int boxesOpen = 0;             // message boxes posted and not yet closed

  Services services;
  EnemyColumns laserTargets;  // the player lasers' index, rebuilt at every tick

  // Posts a message box through the services; `closed` runs once the player has closed it (at
  // once when there are no services to show it).
  void PostBox(const std::string& text, std::function<void()> closed = {});
  // Posts a question with Yes and No; `answered` gets the answer (No at once where nobody can
  // answer).
  void Ask(const std::string& text, std::function<void(bool)> answered);
  // Ends the program through the services and marks the game ended.
  void End();
  // The game stops at once, shows `text`, and the program ends when the box is closed.
  void EndAfterBox(const std::string& text);
  // The one rule for every driver (the Qt clock, the headless steps, the simulator): the game may
  // go on (ticks, the interlude's timer, the peer's messages) while it has not ended and no box
  // waits for the player.
  bool MayGoOn() const { return !ended && boxesOpen == 0; }
};

// floor(Rnd × n): a uniform whole number from 0 to n − 1, from the game's one generator.
int RandomBelow(Game& g, int n);

}  // namespace lv
