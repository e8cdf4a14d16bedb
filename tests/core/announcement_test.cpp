#include "net/announcement.h"

#include <gtest/gtest.h>

#include <string>

namespace lv {
namespace {

using namespace std::string_literals;

TEST(Announcement, WrittenThenReadBack) {
  EXPECT_EQ(WriteAnnouncement(1200, "kitchen"), "LONEVECTOR 1 1200 kitchen\n");
  const struct {
    std::uint16_t port;
    std::string name;
  } cases[] = {{1200, "kitchen"}, {1, ""}, {65535, "Zoë's laptop"}, {5123, "a b  c"},
               {1200, std::string(kMaxAnnouncedNameBytes, 'x')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadAnnouncement(WriteAnnouncement(c.port, c.name)), (Announcement{kProtocolVersion, c.port, c.name}));
  }
}

// What a host may call itself is cleaned before it goes out: the reader would drop it otherwise.
TEST(Announcement, NamesAreMadeAnnounceable) {
  const struct {
    std::string name, announced;
  } cases[] = {
      {"  den  ", "den"},
      {"bell\a\r\nline\t", "bellline"},
      {"del\x7f" "c1\xc2\x85" "end", "delc1end"},
      {"broken\xff\xc3 utf8 \xe2\x82", "broken utf8"},
      {"overlong\xc0\xaf" "surrogate\xed\xa0\x80", "overlongsurrogate"},
      // Cut at a character's end: 47 bytes and a two-byte character do not fit 48.
      {std::string(47, 'a') + "é", std::string(47, 'a')},
      {std::string(100, 'b'), std::string(kMaxAnnouncedNameBytes, 'b')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(AnnounceableName(c.name), c.announced);
    EXPECT_TRUE(ReadAnnouncement(WriteAnnouncement(1200, c.name)).has_value());
  }
}

TEST(Announcement, OnlyWellFormedLinesAreRead) {
  const std::string cases[] = {
      "",
      "LONEVECTOR",
      "LONEVECTOR 1 1200",       // no blank before the (empty) name
      "lonevector 1 1200 a\n",   // the word is written in capitals
      " LONEVECTOR 1 1200 a",
      "LONEVECTOR  1 1200 a",
      "LONEVECTOR +1 1200 a",
      "LONEVECTOR 1 0 a",
      "LONEVECTOR 1 65536 a",
      "LONEVECTOR 1 -1200 a",
      "LONEVECTOR 1 01200 a",    // a leading zero
      "LONEVECTOR 1 123456 a",
      "LONEVECTOR 1 12x0 a",
      "LONEVECTOR 1 1200 a\n\n",
      "LONEVECTOR 1 1200 two\nlines",
      "LONEVECTOR 1 1200 nul\0in it"s,
      "LONEVECTOR 1 1200 esc\x1b[2J",
      "LONEVECTOR 1 1200 bad\xff",
      "LONEVECTOR 1 1200 " + std::string(kMaxAnnouncedNameBytes + 1, 'n'),
      "LONEVECTOR 1 1200 " + std::string(kMaxAnnouncementBytes, 'n'),
  };
  for (const std::string& datagram : cases) {
    SCOPED_TRACE(datagram);
    EXPECT_FALSE(ReadAnnouncement(datagram).has_value());
  }
  // Without the newline, and a version this game does not speak, are still lines.
  EXPECT_EQ(ReadAnnouncement("LONEVECTOR 1 1200 den"), (Announcement{1, 1200, "den"}));
  EXPECT_EQ(ReadAnnouncement("LONEVECTOR 7 1200 \n"), (Announcement{7, 1200, ""}));
}

class LanGames : public ::testing::Test {
 protected:
  bool Hear(const std::string& address, const std::string& name, std::int64_t ms, std::uint16_t port = 1200) {
    return list.Heard(address, WriteAnnouncement(port, name), ms);
  }
  std::string Listed() const {
    std::string text;
    for (const auto& game : list.Games()) text += game.name + "@" + game.address + ":" + std::to_string(game.port) + " ";
    return text;
  }
  LanGameList list;
};

TEST_F(LanGames, ListsEachGameOnceAndForgetsTheSilentOnes) {
  EXPECT_TRUE(Hear("198.51.100.2", "den", 0));
  EXPECT_TRUE(Hear("198.51.100.3", "attic", 400));
  EXPECT_FALSE(Hear("198.51.100.2", "den", 1000));  // heard again: nothing new
  EXPECT_TRUE(Hear("198.51.100.2", "den", 1000, 5123));  // another game on the same computer
  EXPECT_TRUE(Hear("198.51.100.3", "loft", 1400));  // renamed
  EXPECT_EQ(Listed(), "den@198.51.100.2:1200 loft@198.51.100.3:1200 den@198.51.100.2:5123 ");
  EXPECT_FALSE(list.Forget(6000));  // den:1200 was heard 5000 ms ago: not yet
  EXPECT_TRUE(list.Forget(6001));
  EXPECT_EQ(Listed(), "loft@198.51.100.3:1200 ");
  EXPECT_FALSE(list.Heard("198.51.100.9", "LONEVECTOR 2 1200 future\n", 6001));  // another protocol
  EXPECT_FALSE(list.Heard("198.51.100.9", "GET / HTTP/1.0\r\n", 6001));
  EXPECT_EQ(list.Dropped(), 2);
}

TEST_F(LanGames, ASenderThatFloodsIsHeardAtItsPace) {
  for (int i = 0; i < 1000; ++i) Hear("198.51.100.66", "flood" + std::to_string(i), 0, static_cast<std::uint16_t>(1 + i));
  EXPECT_EQ(list.Games().size(), static_cast<std::size_t>(LanGameList::kMaxPerSenderPerSecond));
  // The rest of the network is still heard, and the flooder again a second later.
  EXPECT_TRUE(Hear("198.51.100.2", "den", 10));
  EXPECT_TRUE(Hear("198.51.100.66", "later", 1000, 9999));
}

TEST_F(LanGames, ManySendersAndGamesStayBounded) {
  // 2000 senders within one second: only kMaxPerSecond are read at all, kMaxSenders followed,
  // kMaxGames listed.
  for (int i = 0; i < 2000; ++i) Hear("2001:db8::" + std::to_string(i), "g", i / 2);
  EXPECT_EQ(list.Games().size(), LanGameList::kMaxGames);
  EXPECT_EQ(list.Dropped(), 2000 - static_cast<std::int64_t>(LanGameList::kMaxGames));
  // A known game is still kept fresh while the list is full; a new one waits for room.
  EXPECT_FALSE(Hear("2001:db8::0", "g", 4000));
  EXPECT_FALSE(Hear("198.51.100.2", "den", 4000));
  EXPECT_TRUE(list.Forget(6000));
  EXPECT_EQ(list.Games().size(), 1u);
  EXPECT_TRUE(Hear("198.51.100.2", "den", 6000));
}

}  // namespace
}  // namespace lv
