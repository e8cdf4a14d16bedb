#pragma once
// The game the fuzz targets play: one arcade.dat held in memory, the game's own generator seeded
// from the input, and headless services that record nothing and answer every box at once.

#include <cstdint>
#include <memory>
#include <vector>

#include "game/game.h"
#include "game/headless.h"
#include "game/random.h"

namespace lv {

struct FuzzRig {
  static constexpr char kFolder[] = "/game";

  FuzzRig(std::uint64_t seed, std::vector<std::uint8_t> dataFile)
      : rng(seed),
        files(ProgramPath(kFolder, "\\arcade.dat"), std::move(dataFile)),
        g(std::make_unique<Game>()) {
    quiet.record = false;
    quiet.Attach(*g);
    g->services.rng = &rng;
    g->services.files = &files;
    g->services.programFolder = kFolder;
    g->services.secondsSinceMidnight = [seed] { return seed % 86400; };
  }

  SplitMix64 rng;
  OneFile files;
  HeadlessServices quiet;
  std::unique_ptr<Game> g;  // on the heap: the world's tables are large
};

}  // namespace lv
