#pragma once
// A host waiting for the other player says so on the local network once a second: one UDP datagram
// to the network game's port, one line of text,
//
//   LONEVECTOR <protocol version> <TCP port> <host name>\n
//
// e.g. "LONEVECTOR 1 1200 kitchen\n". The join dialog listens on that port and lists what it hears.
// A datagram is anyone's to send, so the reader takes only well-formed lines within the bounds below
// and the list keeps bounded memory however many senders there are and however fast they send.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

// The version of the game's TCP messages (net/messages.h); a game speaking another is not listed.
inline constexpr int kProtocolVersion = 1;
// A host's name in an announcement: at most this many bytes of UTF-8, no control characters.
inline constexpr std::size_t kMaxAnnouncedNameBytes = 48;
// A whole announcement, its newline included; longer datagrams are dropped unread.
inline constexpr std::size_t kMaxAnnouncementBytes = 80;

struct Announcement {
  int version = kProtocolVersion;
  std::uint16_t port = 0;
  std::string name;
  bool operator==(const Announcement&) const = default;
};

// The host's own name made fit to announce: control characters and broken UTF-8 left out, blanks
// at either end trimmed, cut at a character's end to kMaxAnnouncedNameBytes.
std::string AnnounceableName(std::string_view name);

// The datagram's bytes for this host (the name is made announceable first).
std::string WriteAnnouncement(std::uint16_t port, std::string_view name);

// The announcement in a datagram, or nothing when the datagram is not exactly one such line: the
// word, a version and a port in decimal (port 1 to 65535), a name of valid UTF-8 with no control
// characters within kMaxAnnouncedNameBytes, at most one newline and only at the end.
std::optional<Announcement> ReadAnnouncement(std::string_view datagram);

// The games heard lately, with bounds on everything a sender could grow:
// - kMaxGames games are listed; one more is not taken until another is forgotten;
// - kMaxSenders senders are followed for their pace; datagrams from others wait until one is forgotten;
// - a sender is heard at most kMaxPerSenderPerSecond times a second, and all senders together at
//   most kMaxPerSecond times (the rest is dropped before it is read);
// - a game not heard for kForgetAfterMs is forgotten.
// Times are milliseconds on any clock that does not go back.
class LanGameList {
 public:
  static constexpr std::size_t kMaxGames = 16;
  static constexpr std::size_t kMaxSenders = 64;
  static constexpr int kMaxPerSenderPerSecond = 5;
  static constexpr int kMaxPerSecond = 200;
  static constexpr std::int64_t kForgetAfterMs = 5000;

  struct Game {
    std::string address;  // the sender's address, as the address box takes it
    std::uint16_t port = 0;
    std::string name;
    std::int64_t heardMs = 0;
  };

  // A datagram from `address`. True when the list changed (a new game, or a known one renamed).
  bool Heard(std::string_view address, std::string_view datagram, std::int64_t nowMs);
  // Forgets what has not been heard for kForgetAfterMs. True when a game went.
  bool Forget(std::int64_t nowMs);

  // In the order first heard.
  const std::vector<Game>& Games() const { return games_; }
  std::int64_t Dropped() const { return dropped_; }

 private:
  struct Sender {
    std::string address;
    std::int64_t secondStartMs = 0;
    int heardThisSecond = 0;
    std::int64_t heardMs = 0;
  };
  Sender* Pace(std::string_view address, std::int64_t nowMs);

  std::vector<Game> games_;
  std::vector<Sender> senders_;
  std::int64_t secondStartMs_ = 0;
  int heardThisSecond_ = 0;
  std::int64_t dropped_ = 0;
};

}  // namespace lv
