#pragma once
// Both sides of one network game in one process, joined by an in-memory pair of links and driven
// by the headless driver: what a side sends during a tick or an input reaches the other side as
// one arrival (messages joined, as TCP may join them) between ticks.

#include <cstdint>
#include <memory>
#include <string>

#include "game/game.h"
#include "headless/headless.h"
#include "game/random.h"
#include "support/test_game.h"

namespace lv::test {

struct LinkedSide {
  LinkedSide(bool host, std::uint64_t seed, std::int32_t widthTwips, std::int32_t heightTwips);
  LinkedSide(const LinkedSide&) = delete;
  LinkedSide& operator=(const LinkedSide&) = delete;

  SplitMix64 rng;
  MemoryFiles files;
  HeadlessServices services;
  std::unique_ptr<Game> game;  // the tables are large: keep them off the stack
  std::string outbox;          // sent and not yet delivered
};

class LinkedGames {
 public:
  // The host's screen and the joining side's may differ; sizes in twips.
  LinkedGames(std::uint64_t seed, std::int32_t hostWidth, std::int32_t hostHeight, std::int32_t joinWidth,
              std::int32_t joinHeight);

  // The host accepts the joining side; its "BE 1" is delivered.
  void Connect();
  // Delivers what each side has sent to the other, host's first.
  void Deliver();

  Game& Host() { return *host_.game; }
  Game& Joining() { return *joining_.game; }
  LinkedSide& HostSide() { return host_; }
  LinkedSide& JoiningSide() { return joining_; }

 private:
  LinkedSide host_;
  LinkedSide joining_;
};

}  // namespace lv::test
