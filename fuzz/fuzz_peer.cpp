// Any bytes from the peer, split anywhere, applied to a running network game of either role: the
// reader and what the messages do must never crash, hang or step outside a table.
// Input: one byte whose lowest bit picks the role (1: host, which has accepted its peer), eight of
// seed, then arrivals, each one length byte and that many bytes (up to 127; with the high bit set
// the arrival comes while a tick holds the clock). A tick runs after each arrival.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "game/game.h"
#include "game/peer.h"
#include "game/start.h"
#include "headless/headless.h"
#include "levels/datafile_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 9) return 0;
  const bool host = data[0] & 1;
  std::uint64_t seed = 0;
  std::memcpy(&seed, data + 1, sizeof seed);
  // The seed stands in for the seconds since midnight, which the game start seeds its generator with.
  lv::HeadlessGame rig("/game", lv::WriteDataFile(lv::DataFileContent{0, {}, {7}}), seed % 86400);
  lv::Game* g = rig.g.get();
  g->w.mode = lv::GameMode{false, true, host};
  lv::InitGame(*g);
  if (host) lv::PeerConnectionRequest(*g);

  std::size_t at = 9;
  while (at < size && !g->ended) {
    const std::uint8_t header = data[at++];
    const std::size_t length = std::min<std::size_t>(header & 0x7F, size - at);
    const std::string_view arrival(reinterpret_cast<const char*>(data + at), length);
    at += length;
    // The top bit: the arrival comes while a message box waits for the player; what it brings
    // waits with it, and the step after the box is closed applies it.
    if (header & 0x80) ++g->boxesOpen;
    lv::PeerDataArrival(*g, arrival);
    if (header & 0x80) --g->boxesOpen;
    lv::StepMainTick(*g);
  }
  return 0;
}
