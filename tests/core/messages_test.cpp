/*
 * Tests the peer protocol's bytes. Each sender, run through a TestGame, must write exactly one
 * message with the expected bytes, and WriteMessage and ReadArrival must round-trip messages both
 * alone and run together. ReadArrival must split an arrival at its keywords, read each number from
 * a fixed position after its keyword, and drop, clamp or keep out-of-range values as the cases
 * list. Expected bytes are compared as hex, so spaces and signs show in a failure.
 */
#include "net/messages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/announce.h"
#include "support/test_game.h"

namespace lv {

// Failures name a message by its bytes.
void PrintTo(const PeerMessage& m, std::ostream* os) { *os << '"' << WriteMessage(m) << '"'; }

namespace {

// Writes each byte as two capital hex digits, high nibble first, with one space between bytes; an
// empty input gives an empty string.
std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (unsigned char c : bytes) {
    if (!hex.empty()) hex += ' ';
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// A limit of 1000 is far above any case here, so only the last check of the bounds test caps what
// is read.
std::vector<PeerMessage> Read(std::string_view bytes, std::size_t limit = 1000) {
  std::vector<PeerMessage> out;
  ReadArrival(bytes, out, limit);
  return out;
}

PeerMessage Msg(MessageKind kind, int value = 0, int left = 0, int slot = 0) {
  return PeerMessage{kind, value, left, slot};
}

// send gets a fresh game, and hex is the one message it must write.
struct SenderCase {
  const char* name;
  void (*send)(Game&);
  const char* hex;
};

// A plane at Left 5430 and enemy slot 17 of kind 2 spawned at Left 5430.
TEST(Messages, SendersWriteTheBytesOfTheProtocol) {
  const SenderCase cases[] = {
      {"plane ID", [](Game& g) { SendPlaneId(g, 1); }, "42 45 20 31"},
      {"position", [](Game& g) { SendPosition(g, 5430); }, "46 52 49 45 4E 44 20 20 35 34 33 30"},
      {"position, negative", [](Game& g) { SendPosition(g, -350); }, "46 52 49 45 4E 44 20 2D 33 35 30"},
      {"player shot", [](Game& g) { SendPlayerShot(g, 5430); }, "50 4C 5F 4C 53 52 20 20 35 34 33 30"},
      {"enemy shot", [](Game& g) { SendEnemyShot(g, 17); }, "45 4E 5F 4C 53 52 20 20 31 37"},
      {"spawn", [](Game& g) { SendSpawn(g, 2, 5430, 17); },
       "43 52 45 41 54 45 20 20 32 2C 20 35 34 33 30 23 20 31 37"},
      {"hit, stoned", [](Game& g) { SendHit(g, 0); }, "48 49 54 20 20 30"},
      {"hit, blown up", [](Game& g) { SendHit(g, 1); }, "48 49 54 20 20 31"},
  };
  for (const SenderCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestGame t;
    c.send(t.g);
    ASSERT_EQ(t.services.sent.size(), 1u);
    EXPECT_EQ(Hex(t.services.sent[0]), c.hex);
  }
  // A default Game has no connection, and SendHit must return without sending or failing.
  Game unlinked;
  SendHit(unlinked, 1);  // no connection: nothing to send through, and no harm done
}

TEST(Messages, WhatIsWrittenReadsBackAloneAndJoined) {
  // Range ends are included: 268435456 is 1 << 28, the bound positions are clamped to, and -32768
  // is the smallest 16-bit hit.
  const PeerMessage messages[] = {
      Msg(MessageKind::PlaneId, 1),
      Msg(MessageKind::PlaneId, 0),
      Msg(MessageKind::PlaneId, 7),
      Msg(MessageKind::Position, 0, 5430),
      Msg(MessageKind::Position, 0, -350),
      Msg(MessageKind::Position, 0, 0),
      Msg(MessageKind::PlayerShot, 0, 268435456),
      Msg(MessageKind::EnemyShot, 500),
      Msg(MessageKind::EnemyShot, 0),
      Msg(MessageKind::Spawn, 2, 5430, 17),
      Msg(MessageKind::Spawn, 4, -900, 500),
      Msg(MessageKind::Hit, 0),
      Msg(MessageKind::Hit, 1),
      Msg(MessageKind::Hit, -32768),
  };
  std::string stream;
  for (const PeerMessage& m : messages) {
    SCOPED_TRACE(WriteMessage(m));
    EXPECT_EQ(Read(WriteMessage(m)), std::vector<PeerMessage>{m});
    stream += WriteMessage(m);
  }
  // Messages need no separator: the whole run, written back to back, must read back in the same
  // order.
  EXPECT_EQ(Read(stream), std::vector<PeerMessage>(std::begin(messages), std::end(messages)));
}

struct ArrivalCase {
  const char* name;
  std::string bytes;
  std::vector<PeerMessage> expected;
};

TEST(Messages, AnArrivalIsSplitAtTheKeywordsAndEachMessageReadFromItsOwnStart) {
  using enum MessageKind;
  // In "BE1BE-7" the plane ID is read from the fourth character of its message. In "BE1" that is
  // past the end and gives 0; in "BE-7" it is the 7, so the dash is skipped. Fractions round half
  // to even, 2.5 to 2 and 3.5 to 4. Bytes before the first keyword are dropped.
  const ArrivalCase cases[] = {
      {"two joined", "FRIEND  5430PL_LSR  5500", {Msg(Position, 0, 5430), Msg(PlayerShot, 0, 5500)}},
      {"spawn not first", "HIT  0CREATE  2, 5430# 17", {Msg(Hit, 0), Msg(Spawn, 2, 5430, 17)}},
      {"two spawns", "CREATE  1, 100# 1CREATE  2, 200# 2", {Msg(Spawn, 1, 100, 1), Msg(Spawn, 2, 200, 2)}},
      {"split: the end of an arrival ends its message", "FRIEND  54", {Msg(Position, 0, 54)}},
      {"split: a fragment with no keyword is dropped", "30FRIEND -1", {Msg(Position, 0, -1)}},
      {"split keyword", "FRI", {}},
      {"no keyword", "hello, world", {}},
      {"case matters", "friend  5430", {}},
      {"bytes between and NULs", std::string("x\0yHIT  1\0\0BE 1", 15), {Msg(Hit, 1), Msg(PlaneId, 1)}},
      {"BE is read at its fourth character", "BE1BE-7", {Msg(PlaneId, 0), Msg(PlaneId, 7)}},
      {"spawn without comma or hash", "CREATE  3", {Msg(Spawn, 3, 0, 0)}},
      {"fraction rounds to even", "FRIEND  2.5EN_LSR  3.5", {Msg(Position, 0, 2), Msg(EnemyShot, 4)}},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.bytes), c.expected);
  }
}

TEST(Messages, ValuesBeyondTheBoundsAreDroppedOrClamped) {
  using enum MessageKind;
  // A spawn is dropped unless its kind lies in 0..4, and an enemy shot unless its slot lies in
  // 0..500. Positions are clamped to ±(1 << 28), and a plane ID beyond 16 bits becomes kNoPlaneId.
  // A hit must fit in 16 bits, but any outcome within that is kept.
  const ArrivalCase cases[] = {
      {"spawn of a kind outside 0..4", "CREATE  5, 100# 1CREATE -1, 100# 1", {}},
      {"spawn kind beyond 16 bits", "CREATE  65538, 100# 1", {}},
      {"spawn slot number is not checked", "CREATE  0, 100# 99999999", {Msg(Spawn, 0, 100, 0)}},
      {"enemy shot outside the slots", "EN_LSR  501EN_LSR -1EN_LSR  99999999999", {}},
      {"hit beyond 16 bits", "HIT  32768HIT -32769", {}},
      {"hit of another outcome is kept", "HIT  5", {Msg(Hit, 5)}},
      {"plane ID beyond 16 bits names no plane", "BE 40000", {Msg(PlaneId, kNoPlaneId)}},
      {"positions far off any screen",
       "FRIEND  1" + std::string(400, '9') + "PL_LSR -300000000",
       {Msg(Position, 0, 1 << 28), Msg(PlayerShot, 0, -(1 << 28))}},
      {"spawn far off", "CREATE  0,-99999999999# 1", {Msg(Spawn, 0, -(1 << 28), 1)}},
  };
  for (const ArrivalCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Read(c.bytes), c.expected);
  }
  // With a limit of 2, the third message is not read.
  EXPECT_EQ(Read("HIT  0HIT  1HIT  0", 2).size(), 2u) << "the limit keeps the rest out";
}

}  // namespace
}  // namespace lv
