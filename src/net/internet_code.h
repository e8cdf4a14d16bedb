#pragma once
// The codes two players send each other by chat to start a game over the internet: the invitation
// from the player who creates the game, the answer from the friend. Each holds only what the two
// games need to find a path to each other (ICE): a user fragment and a password, a few candidate
// addresses, and when the code stops being good.
//
// In bytes: version (1), kind (0 invitation, 1 answer), the minute it expires (3 bytes, counted from
// 2024-01-01 00:00 UTC), the user fragment (3 bytes), the password (16 bytes), the candidates
// (each a byte of type and family, 4 or 16 bytes of address, 2 of port), then a CRC-32 of all of it.
// Written in Crockford's base 32, in groups of five separated by "-": at most kMaxCodeChars
// characters, so only the candidates that fit go in, the relayed and server-reflexive ones first.
// Every later version keeps the trailing CRC-32 and the version byte in front, so that a code from
// another version is named as such and not as mistyped.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

inline constexpr std::uint8_t kInternetCodeVersion = 1;
inline constexpr std::size_t kMaxCodeChars = 120;
// A code longer than this is not even looked at.
inline constexpr std::size_t kMaxCodeInput = 400;
// How long an invitation or an answer stays good.
inline constexpr std::int64_t kCodeLifetimeMinutes = 30;
// Unix time of 2024-01-01 00:00 UTC, where the codes' minutes begin.
inline constexpr std::int64_t kCodeEpochSeconds = 1704067200;

struct IceAddress {
  enum class Type : std::uint8_t { Host = 0, ServerReflexive = 1, Relayed = 2 };
  Type type = Type::Host;
  bool v6 = false;
  std::array<std::uint8_t, 16> bytes{};  // IPv4 in the first four
  std::uint16_t port = 0;

  bool operator==(const IceAddress&) const = default;
};

struct InternetCode {
  enum class Kind : std::uint8_t { Invitation = 0, Answer = 1 };
  Kind kind = Kind::Invitation;
  std::uint32_t expiresMinute = 0;  // minutes since kCodeEpochSeconds
  std::array<std::uint8_t, 3> ufrag{};
  std::array<std::uint8_t, 16> password{};
  std::vector<IceAddress> candidates;

  bool operator==(const InternetCode&) const = default;
};

enum class CodeProblem {
  None,
  Empty,
  Mistyped,      // a character that is in no code, or the check does not match
  NewerVersion,  // from a later version of the game
  OlderVersion,
  Expired,
  WrongKind,  // an invitation where an answer is wanted, or the other way round
  NoAddress,  // well formed, but it names no address to reach the other game at
};

struct CodeReading {
  CodeProblem problem = CodeProblem::None;
  InternetCode code;
};

// The code's text; candidates beyond what fits in kMaxCodeChars are left out.
std::string WriteInternetCode(const InternetCode& code);
// Any bytes with their CRC-32, written as a code is (the writer's last step).
std::string CheckedCodeText(std::vector<std::uint8_t> bytes);
// Reads a pasted code: anything but letters and digits is passed over (blanks, dashes, line breaks,
// quotes), small or capital letters, and O, I and L for 0, 1 and 1 are taken.
CodeReading ReadInternetCode(std::string_view text, std::int64_t nowUnixSeconds, InternetCode::Kind wanted);
// One plain sentence for the player.
std::string CodeProblemText(CodeProblem problem, InternetCode::Kind wanted);

std::uint32_t CodeMinute(std::int64_t unixSeconds);
// ICE's user fragment and password as text (base 64, as ICE writes them).
std::string IceText(const std::uint8_t* bytes, std::size_t size);

}  // namespace lv
