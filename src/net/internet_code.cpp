/*
 * Turns an InternetCode into the text players exchange, and back. WriteInternetCode lays out the
 * fixed fields and as many candidates as fit, then CheckedCodeText appends a CRC-32 and packs the
 * bytes five bits per digit, with a dash between groups. ReadInternetCode reverses this: it
 * unpacks only letters and digits, checks the padding and the CRC before the version byte so that
 * a code of another version is told apart from a mistyped one, then parses the fields and
 * candidates and reports at most one problem. CodeProblemText turns that problem into a sentence,
 * and IceText renders the ufrag and password as base 64 without padding.
 */
#include "net/internet_code.h"

#include <algorithm>
#include <utility>

namespace lv {
namespace {

// The code's 32 digits, indexed by 5-bit value; DigitValue maps typed characters back to these
// indexes.
constexpr char kDigits[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kGroup = 5;
// Version, kind, three expiry bytes, three of ufrag and sixteen of password: 24 bytes before the
// first candidate.
constexpr std::size_t kFixedBytes = 1 + 1 + 3 + 3 + 16;
constexpr std::size_t kCheckBytes = 4;

std::uint32_t Crc32(const std::vector<std::uint8_t>& bytes, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Digits and dashes for a byte count, with the last digit rounded up: 28 bytes are 224 bits, so 45
// digits and 8 dashes, 53 characters.
std::size_t CharsFor(std::size_t bytes) {
  const std::size_t digits = (bytes * 8 + 4) / 5;
  return digits + (digits - 1) / kGroup;  // the dashes between the groups
}

// A type byte, the address and the port: 7 bytes for IPv4, 19 for IPv6.
std::size_t CandidateBytes(const IceAddress& a) { return 1 + (a.v6 ? 16 : 4) + 2; }

int DigitValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  for (int i = 0; i < 32; ++i) {
    if (kDigits[i] == c) return i;
  }
  return -1;
}

}  // namespace

std::uint32_t CodeMinute(std::int64_t unixSeconds) {
  const std::int64_t minute = (unixSeconds - kCodeEpochSeconds) / 60;
  // Clamped to the 24 bits the code stores; times before the epoch read as minute 0.
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(minute, 0, 0xFFFFFF));
}

std::string WriteInternetCode(const InternetCode& code) {
  // The expiry minute is stored as three bytes, most significant first.
  std::vector<std::uint8_t> bytes{kInternetCodeVersion, static_cast<std::uint8_t>(code.kind),
                                  static_cast<std::uint8_t>(code.expiresMinute >> 16),
                                  static_cast<std::uint8_t>(code.expiresMinute >> 8),
                                  static_cast<std::uint8_t>(code.expiresMinute)};
  bytes.insert(bytes.end(), code.ufrag.begin(), code.ufrag.end());
  bytes.insert(bytes.end(), code.password.begin(), code.password.end());
  std::vector<IceAddress> order = code.candidates;
  // The ones that reach furthest first: a relay works from anywhere, a host address only nearby.
  std::stable_sort(order.begin(), order.end(),
                   [](const IceAddress& a, const IceAddress& b) { return a.type > b.type; });
  for (const IceAddress& a : order) {
    // continue, not break, so a smaller IPv4 candidate may still fit after an IPv6 one did not.
    // 120 characters allow 100 digits, which is 62 bytes: after 24 fixed and 4 check bytes, that
    // leaves room for four IPv4 candidates.
    if (CharsFor(bytes.size() + CandidateBytes(a) + kCheckBytes) > kMaxCodeChars) continue;
    // The type keeps the low bits and the high bit marks IPv6; the reader splits the byte the same
    // way.
    bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint8_t>(a.type) | (a.v6 ? 0x80 : 0)));
    bytes.insert(bytes.end(), a.bytes.begin(), a.bytes.begin() + (a.v6 ? 16 : 4));
    bytes.push_back(static_cast<std::uint8_t>(a.port >> 8));
    bytes.push_back(static_cast<std::uint8_t>(a.port));
  }
  return CheckedCodeText(std::move(bytes));
}

std::string CheckedCodeText(std::vector<std::uint8_t> bytes) {
  const std::uint32_t crc = Crc32(bytes, bytes.size());
  // The CRC follows the body most significant byte first, as the reader rebuilds it.
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
  std::string text;
  std::uint32_t buffer = 0;
  int bits = 0;
  std::size_t digits = 0;
  // A dash goes before every fifth digit except the first; only the low five bits of value are
  // used, so older bits left in buffer are ignored.
  auto put = [&](std::uint32_t value) {
    if (digits > 0 && digits % kGroup == 0) text += '-';
    text += kDigits[value & 31u];
    ++digits;
  };
  for (std::uint8_t b : bytes) {
    buffer = (buffer << 8) | b;
    bits += 8;
    while (bits >= 5) {
      bits -= 5;
      put(buffer >> bits);
    }
  }
  // The remaining bits are padded with zeros on the right into one last digit; ReadInternetCode
  // requires that padding to be zero.
  if (bits > 0) put(buffer << (5 - bits));
  return text;
}

CodeReading ReadInternetCode(std::string_view text, std::int64_t nowUnixSeconds, InternetCode::Kind wanted) {
  CodeReading r;
  if (text.size() > kMaxCodeInput) {
    r.problem = CodeProblem::Mistyped;
    return r;
  }
  std::vector<std::uint8_t> bytes;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (char c : text) {
    // What a chat adds around or inside a code (blanks, dashes, quotes, a full stop, a no-break or
    // zero-width space) is no digit of it; letters and digits outside the code's set are.
    const bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letterOrDigit) continue;
    const int value = DigitValue(c);
    // A letter outside the set, such as U, makes the whole code mistyped.
    if (value < 0) {
      r.problem = CodeProblem::Mistyped;
      return r;
    }
    buffer = (buffer << 5) | static_cast<std::uint32_t>(value);
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<std::uint8_t>(buffer >> bits));
    }
  }
  if (bytes.empty()) {
    r.problem = CodeProblem::Empty;
    return r;
  }
  // Left-over bits are the padding of the last digit; a whole byte's worth means a digit too many.
  if (bytes.size() < 2 + kCheckBytes || bits >= 5 || (buffer & ((1u << bits) - 1)) != 0) {
    r.problem = CodeProblem::Mistyped;
    return r;
  }
  const std::size_t body = bytes.size() - kCheckBytes;
  std::uint32_t check = 0;
  for (std::size_t i = body; i < bytes.size(); ++i) check = (check << 8) | bytes[i];
  if (Crc32(bytes, body) != check) {
    r.problem = CodeProblem::Mistyped;
    return r;
  }
  // Compared only after the CRC passes, so a damaged code is never reported as another version.
  if (bytes[0] != kInternetCodeVersion) {
    r.problem = bytes[0] > kInternetCodeVersion ? CodeProblem::NewerVersion : CodeProblem::OlderVersion;
    return r;
  }
  if (body < kFixedBytes || bytes[1] > 1) {
    r.problem = CodeProblem::Mistyped;
    return r;
  }
  InternetCode& code = r.code;
  code.kind = static_cast<InternetCode::Kind>(bytes[1]);
  code.expiresMinute = (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 8) | bytes[4];
  std::copy_n(bytes.begin() + 5, 3, code.ufrag.begin());
  std::copy_n(bytes.begin() + 8, 16, code.password.begin());
  std::size_t at = kFixedBytes;
  while (at < body) {
    IceAddress a;
    const std::uint8_t head = bytes[at];
    a.v6 = (head & 0x80) != 0;
    // A type above Relayed, or a candidate running past the body into the CRC, counts as mistyped.
    if ((head & 0x7F) > 2 || at + CandidateBytes(a) > body) {
      r.problem = CodeProblem::Mistyped;
      return r;
    }
    a.type = static_cast<IceAddress::Type>(head & 0x7F);
    const std::size_t size = a.v6 ? 16 : 4;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at + 1), size, a.bytes.begin());
    a.port = static_cast<std::uint16_t>((bytes[at + 1 + size] << 8) | bytes[at + 2 + size]);
    at += CandidateBytes(a);
    code.candidates.push_back(a);
  }
  // Only the first of these problems is reported, and the code is filled in even then.
  if (code.kind != wanted) {
    r.problem = CodeProblem::WrongKind;
  } else if (CodeMinute(nowUnixSeconds) > code.expiresMinute) {
    r.problem = CodeProblem::Expired;
  } else if (code.candidates.empty()) {
    r.problem = CodeProblem::NoAddress;
  }
  return r;
}

std::string CodeProblemText(CodeProblem problem, InternetCode::Kind wanted) {
  const bool answer = wanted == InternetCode::Kind::Answer;
  switch (problem) {
    case CodeProblem::None:
      return {};
    case CodeProblem::Empty:
      return answer ? "Paste the answer code your friend sent back." : "Paste the invitation code your friend sent.";
    case CodeProblem::Mistyped:
      return "This code is mistyped or cut short: copy it again, whole.";
    case CodeProblem::NewerVersion:
      return "This code comes from a newer version of Lone Vector: both players need the same version.";
    case CodeProblem::OlderVersion:
      return "This code comes from an older version of Lone Vector: both players need the same version.";
    case CodeProblem::Expired:
      return answer ? "This answer has expired: start again with a new invitation."
                    : "This invitation has expired: ask your friend for a new one.";
    case CodeProblem::WrongKind:
      return answer ? "This is an invitation, not an answer: paste the code your friend sent back."
                    : "This is an answer, not an invitation: paste the invitation your friend sent.";
    case CodeProblem::NoAddress:
      return "This code holds no address to reach the other game at.";
  }
  return {};
}

std::string IceText(const std::uint8_t* bytes, std::size_t size) {
  static constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::size_t i = 0; i < size; ++i) {
    buffer = (buffer << 8) | bytes[i];
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      text += kBase64[(buffer >> bits) & 63u];
    }
  }
  // No = padding is added: 16 password bytes give 21 full characters plus one for the last 2 bits,
  // 22 in all.
  if (bits > 0) text += kBase64[(buffer << (6 - bits)) & 63u];
  return text;
}

}  // namespace lv
