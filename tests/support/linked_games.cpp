/*
 * Builds both sides of a linked game. Each LinkedSide wires a fresh Game to its own random source,
 * to in-memory files holding the default data file, and to headless services whose sends collect
 * in the side's outbox; it then runs InitGame. LinkedGames owns both sides and moves the outboxes
 * across only when Deliver runs, so nothing sent during a tick arrives within that tick.
 */
#include "support/linked_games.h"

#include "game/start.h"
#include "game/peer.h"
#include "support/data_file_builder.h"

namespace lv::test {

LinkedSide::LinkedSide(bool host, std::uint64_t seed, std::int32_t widthTwips, std::int32_t heightTwips)
    : game(std::make_unique<Game>()) {
  files.files[ProgramPath(kProgramFolder, "\\arcade.dat")] = DefaultDataFile();
  services.onSend = [this](const std::string& text) { outbox += text; };
  services.Attach(*game);
  game->services.rng = &rng;
  game->services.files = &files;
  game->services.programFolder = kProgramFolder;
  game->services.secondsSinceMidnight = [seed] { return seed; };
  game->w.screenWidth = widthTwips;
  game->w.screenHeight = heightTwips;
  game->w.mode = GameMode{false, true, host};
  InitGame(*game);
}

LinkedGames::LinkedGames(std::uint64_t seed, std::int32_t hostWidth, std::int32_t hostHeight,
                         std::int32_t joinWidth, std::int32_t joinHeight)
    : host_(true, seed, hostWidth, hostHeight),
      joining_(false, seed ^ 0x9e3779b97f4a7c15u, joinWidth, joinHeight) {}

void LinkedGames::Connect() {
  PeerConnectionRequest(Host());
  Deliver();
}

void LinkedGames::Deliver() {
  // Taken out first: applying an arrival may send again (never does today, but order matters).
  const std::string toJoining = std::move(host_.outbox);
  const std::string toHost = std::move(joining_.outbox);
  // A moved-from string is valid but unspecified, so each outbox is cleared to be sure it starts
  // empty.
  host_.outbox.clear();
  joining_.outbox.clear();
  if (!toJoining.empty()) PeerDataArrival(Joining(), toJoining);
  if (!toHost.empty()) PeerDataArrival(Host(), toHost);
}

}  // namespace lv::test
