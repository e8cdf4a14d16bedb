// The codes of a game over the internet: written then read back, and every way a pasted code can be
// wrong named as such.
#include <gtest/gtest.h>

#include "net/internet_code.h"

namespace lv {
namespace {

// kNow is minute 1000 after the code epoch, the minute Invitation counts its expiry from. At this
// clock, expiresMinute 1000 + kCodeLifetimeMinutes is exactly the code's last good minute.
constexpr std::int64_t kNow = kCodeEpochSeconds + 1000 * 60;  // minute 1000

IceAddress V4(IceAddress::Type type, std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d,
              std::uint16_t port) {
  IceAddress address;
  address.type = type;
  address.bytes = {a, b, c, d};
  address.port = port;
  return address;
}

// Every V6 address has the same sixteen bytes and differs only in type and port.
IceAddress V6(IceAddress::Type type, std::uint16_t port) {
  IceAddress address;
  address.type = type;
  address.v6 = true;
  address.bytes = {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7};
  address.port = port;
  return address;
}

// A full invitation with a three-byte ufrag and a 16-byte password filled with i * 17 (0, 17, ...,
// 255). It has one candidate of each type, in the order relayed, server reflexive, host.
InternetCode Invitation() {
  InternetCode code;
  code.kind = InternetCode::Kind::Invitation;
  code.expiresMinute = 1000 + kCodeLifetimeMinutes;
  code.ufrag = {1, 2, 3};
  for (std::uint8_t i = 0; i < 16; ++i) code.password[i] = static_cast<std::uint8_t>(i * 17);
  code.candidates = {V4(IceAddress::Type::Relayed, 203, 0, 113, 1, 49160),
                     V4(IceAddress::Type::ServerReflexive, 203, 0, 113, 2, 37074),
                     V4(IceAddress::Type::Host, 198, 51, 100, 2, 37074)};
  return code;
}

TEST(internet_code, RoundTripIsShortAndPlain) {
  const InternetCode code = Invitation();
  const std::string text = WriteInternetCode(code);
  EXPECT_LE(text.size(), kMaxCodeChars) << text;
  // A written code may hold only digits, capital letters and dashes.
  for (char c : text) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-') << text;
  const CodeReading read = ReadInternetCode(text, kNow, InternetCode::Kind::Invitation);
  EXPECT_EQ(read.problem, CodeProblem::None);
  EXPECT_EQ(read.code, code);
}

// The pasted form starts with a space and puts a line break and a space for each dash. It writes a
// small o for every 0, L for every 1, and every other letter in small; the reader must still give
// back the same code.
TEST(internet_code, PastedLooselyReadsTheSame) {
  const std::string text = WriteInternetCode(Invitation());
  std::string loose = " ";
  for (char c : text) {
    if (c == '-') {
      loose += "\n ";
    } else if (c == '0') {
      loose += 'o';  // O for zero, in small letters
    } else if (c == '1') {
      loose += 'L';
    } else {
      loose += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
  }
  const CodeReading read = ReadInternetCode(loose, kNow, InternetCode::Kind::Invitation);
  EXPECT_EQ(read.problem, CodeProblem::None) << loose;
  EXPECT_EQ(read.code, Invitation());
}

TEST(internet_code, OnlyWhatFitsGoesInRelayFirst) {
  InternetCode code = Invitation();
  // Two IPv6 host candidates go in front. The checks below still require relayed and server
  // reflexive first, and some candidate left out, while the text fits kMaxCodeChars.
  code.candidates.insert(code.candidates.begin(), {V6(IceAddress::Type::Host, 1), V6(IceAddress::Type::Host, 2)});
  const std::string text = WriteInternetCode(code);
  EXPECT_LE(text.size(), kMaxCodeChars);
  const CodeReading read = ReadInternetCode(text, kNow, InternetCode::Kind::Invitation);
  ASSERT_EQ(read.problem, CodeProblem::None);
  ASSERT_GE(read.code.candidates.size(), 3u);
  EXPECT_EQ(read.code.candidates[0].type, IceAddress::Type::Relayed);
  EXPECT_EQ(read.code.candidates[1].type, IceAddress::Type::ServerReflexive);
  EXPECT_LT(read.code.candidates.size(), code.candidates.size());
}

TEST(internet_code, WrongCodesAreNamed) {
  const std::string good = WriteInternetCode(Invitation());
  std::string oneDigitChanged = good;
  // Swapping between Z and Y makes the character at index 10 differ from the original, whatever it
  // was.
  oneDigitChanged[10] = oneDigitChanged[10] == 'Z' ? 'Y' : 'Z';
  InternetCode answer = Invitation();
  answer.kind = InternetCode::Kind::Answer;
  InternetCode noAddress = Invitation();
  noAddress.candidates.clear();
  struct Case {
    const char* name;
    std::string text;
    std::int64_t now;
    CodeProblem expected;
  };
  // Adding the lifetime in seconds to kNow reaches expiresMinute exactly, so that case still
  // reads; one minute more is Expired. Quotes and a trailing full stop around a good code are
  // accepted, while any changed, missing or extra character reads as Mistyped.
  const Case cases[] = {
      {"empty", "", kNow, CodeProblem::Empty},
      {"dashes only", " - - ", kNow, CodeProblem::Empty},
      {"a digit changed", oneDigitChanged, kNow, CodeProblem::Mistyped},
      {"cut short", good.substr(0, good.size() - 6), kNow, CodeProblem::Mistyped},
      {"a digit too many", good + "7", kNow, CodeProblem::Mistyped},
      {"a letter in no code", good.substr(0, good.size() - 1) + "U", kNow, CodeProblem::Mistyped},
      {"a web address", "https://lonevector.example/", kNow, CodeProblem::Mistyped},
      {"quoted, with a full stop", "\"" + good + ".\"", kNow, CodeProblem::None},
      {"far too long", std::string(kMaxCodeInput + 1, 'A'), kNow, CodeProblem::Mistyped},
      {"expired", good, kNow + (kCodeLifetimeMinutes + 1) * 60, CodeProblem::Expired},
      {"good to its last minute", good, kNow + kCodeLifetimeMinutes * 60, CodeProblem::None},
      {"an answer for an invitation", WriteInternetCode(answer), kNow, CodeProblem::WrongKind},
      {"no address", WriteInternetCode(noAddress), kNow, CodeProblem::NoAddress},
      // A later version may lay its bytes out otherwise; its version byte and check still name it.
      {"a newer version", CheckedCodeText({2, 0, 1, 2, 3}), kNow, CodeProblem::NewerVersion},
      {"an older version", CheckedCodeText({0, 9, 9}), kNow, CodeProblem::OlderVersion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadInternetCode(c.text, c.now, InternetCode::Kind::Invitation).problem, c.expected);
    // Every problem other than None must have a text to show for an invitation.
    EXPECT_FALSE(CodeProblemText(c.expected, InternetCode::Kind::Invitation).empty() &&
                 c.expected != CodeProblem::None);
  }
}

}  // namespace
}  // namespace lv
