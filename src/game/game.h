#pragma once
// One running game: the battlefield, the level script, the sound gate, the radio chatter, the
// interlude, the game clock, and the services through which the game reaches the outside.

#include <cstdint>
#include <functional>
#include <string>

#include "game/clock.h"
#include "game/interlude.h"
#include "game/random.h"
#include "game/services.h"
#include "game/world.h"
#include "levels/datafile.h"
#include "net/peer.h"
#include "sound/catalogue.h"
#include "sound/chatter.h"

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
  std::function<std::uint64_t()> secondsSinceMidnight;  // seed of the game start; null = 0
};

struct Game {
  World w;
  LevelScript script;
  SoundState sound;
  ChatterState chatter;
  InterludeState interlude;
  PeerState peer;

  Timer MainAutomation;           // the 50 ms game clock
  bool mainWindowEnabled = true;  // WndMain takes input
  bool ended = false;             // the program has been ended; nothing runs any more

  std::uint32_t tickSerial = 0;  // serial of the last MainTick, for drawing between tick positions
  // Above 0 while a tick or a level start runs: the clock must not fire a tick inside it, even
  // while a message box it opened waits for the player.
  int clockHold = 0;

  Services services;

  // Shows a message box through the services (nothing when there is none).
  void Message(const std::string& text);
  // Ends the program through the services and marks the game ended.
  void End();
};

// floor(Rnd × n): a uniform whole number from 0 to n − 1, from the game's one generator.
int Draw(Game& g, int n);

// Holds the clock for as long as it lives.
class ClockHold {
 public:
  explicit ClockHold(Game& g) : g_(g) { ++g_.clockHold; }
  ~ClockHold() { --g_.clockHold; }
  ClockHold(const ClockHold&) = delete;
  ClockHold& operator=(const ClockHold&) = delete;

 private:
  Game& g_;
};

}  // namespace lv
