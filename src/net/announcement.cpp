/*
 * Writes and reads the one-line UDP announcements of a waiting host, and keeps the bounded list of
 * games heard. PrintableCharLength is the shared UTF-8 check: AnnounceableName uses it to filter
 * the host's name before WriteAnnouncement sends it, and ReadAnnouncement uses it to refuse any
 * datagram whose name holds a bad character. LanGameList::Heard passes each datagram through Pace,
 * which limits each sender and all senders together, then parses it and adds or refreshes a game
 * keyed by address and port. Forget, on the same clock, is the only step that removes games and
 * senders, so it is what frees room once either table is full.
 */
#include "net/announcement.h"

#include <algorithm>
#include <charconv>

namespace lv {
namespace {

constexpr std::string_view kWord = "LONEVECTOR ";

// Length of the UTF-8 character at the start of `text` when it is valid and no control character
// (C0, DEL, C1); 0 otherwise.
std::size_t PrintableCharLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead byte is read without a size check, so text must not be empty; bytes below 0x20 and
  // DEL are controls.
  const unsigned char lead = byte(0);
  if (lead < 0x20 || lead == 0x7F) return 0;
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  // Leads C0 and C1 could only start overlong forms; continuation bytes and leads above F4 fall to
  // the final else.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    // Each continuation byte must be 10xxxxxx and adds six bits: C3 A9 gives 0x03 << 6 | 0x29 =
    // 0xE9, a two-byte character.
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // Overlong forms, surrogates, beyond Unicode, and the C1 controls.
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast holds, by length, the least code point that needs that many bytes; E0 80 80 decodes to
  // 0, below 0x800, and is refused.
  if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  if (code >= 0x80 && code <= 0x9F) return 0;
  return length;
}

// A whole number in decimal digits only, without sign, leading blanks or leading zeros, at most
// `maxDigits` long.
std::optional<unsigned> ReadDecimal(std::string_view text, std::size_t maxDigits) {
  // Five digits keep any accepted value within 99999; a lone 0 passes, but 007 does not.
  if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string AnnounceableName(std::string_view name) {
  std::string kept;
  while (!name.empty()) {
    const std::size_t length = PrintableCharLength(name);
    // A bad byte is dropped alone, and each byte after it is tried again as a possible start.
    if (length == 0) {
      name.remove_prefix(1);
      continue;
    }
    // Stops instead of skipping, so the cut never falls inside a character: 50 ASCII letters keep
    // 48.
    if (kept.size() + length > kMaxAnnouncedNameBytes) break;
    kept.append(name.substr(0, length));
    name.remove_prefix(length);
  }
  const std::size_t first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return kept.substr(first, kept.find_last_not_of(' ') - first + 1);
}

std::string WriteAnnouncement(std::uint16_t port, std::string_view name) {
  // The word's 11 bytes, one version digit, up to 5 port digits, 48 name bytes, two blanks and the
  // newline make at most 68 bytes, under kMaxAnnouncementBytes.
  return std::string(kWord) + std::to_string(kProtocolVersion) + ' ' + std::to_string(port) + ' ' +
         AnnounceableName(name) + '\n';
}

std::optional<Announcement> ReadAnnouncement(std::string_view datagram) {
  if (datagram.size() > kMaxAnnouncementBytes || !datagram.starts_with(kWord)) return std::nullopt;
  std::string_view rest = datagram.substr(kWord.size());
  if (rest.ends_with('\n')) rest.remove_suffix(1);
  const std::size_t afterVersion = rest.find(' ');
  if (afterVersion == std::string_view::npos) return std::nullopt;
  // Only the first two blanks split fields, so the name may hold blanks or be empty.
  const std::size_t afterPort = rest.find(' ', afterVersion + 1);
  if (afterPort == std::string_view::npos) return std::nullopt;
  const auto version = ReadDecimal(rest.substr(0, afterVersion), 5);
  const auto port = ReadDecimal(rest.substr(afterVersion + 1, afterPort - afterVersion - 1), 5);
  if (!version || !port || *port < 1 || *port > 65535) return std::nullopt;
  std::string_view name = rest.substr(afterPort + 1);
  if (name.size() > kMaxAnnouncedNameBytes) return std::nullopt;
  for (std::string_view left = name; !left.empty();) {
    const std::size_t length = PrintableCharLength(left);
    if (length == 0) return std::nullopt;
    left.remove_prefix(length);
  }
  return Announcement{static_cast<int>(*version), static_cast<std::uint16_t>(*port), std::string(name)};
}

LanGameList::Sender* LanGameList::Pace(std::string_view address, std::int64_t nowMs) {
  auto sender = std::find_if(senders_.begin(), senders_.end(), [&](const Sender& s) { return s.address == address; });
  if (sender == senders_.end()) {
    if (senders_.size() >= kMaxSenders) return nullptr;
    senders_.push_back(Sender{std::string(address), nowMs, 0, nowMs});
    sender = senders_.end() - 1;
  }
  // A window restarts after a full second or when the clock reads earlier than its start; with a
  // limit of 5, the sixth datagram within one second is dropped.
  if (nowMs - sender->secondStartMs >= 1000 || nowMs < sender->secondStartMs) {
    sender->secondStartMs = nowMs;
    sender->heardThisSecond = 0;
  }
  // Updated even for datagrams about to be dropped, so a sender that keeps sending keeps its slot.
  sender->heardMs = nowMs;
  if (++sender->heardThisSecond > kMaxPerSenderPerSecond) return nullptr;
  // The whole network's pace counts only what each sender may send: one flooding sender does not
  // silence the others.
  if (nowMs - secondStartMs_ >= 1000 || nowMs < secondStartMs_) {
    secondStartMs_ = nowMs;
    heardThisSecond_ = 0;
  }
  if (++heardThisSecond_ > kMaxPerSecond) return nullptr;
  return &*sender;
}

bool LanGameList::Heard(std::string_view address, std::string_view datagram, std::int64_t nowMs) {
  if (Pace(address, nowMs) == nullptr) {
    ++dropped_;
    return false;
  }
  const std::optional<Announcement> heard = ReadAnnouncement(datagram);
  if (!heard || heard->version != kProtocolVersion) {
    ++dropped_;
    return false;
  }
  const auto known = std::find_if(games_.begin(), games_.end(), [&](const Game& game) {
    return game.address == address && game.port == heard->port;
  });
  if (known != games_.end()) {
    known->heardMs = nowMs;
    if (known->name == heard->name) return false;
    known->name = heard->name;
    return true;
  }
  if (games_.size() >= kMaxGames) {
    ++dropped_;
    return false;
  }
  games_.push_back(Game{std::string(address), heard->port, heard->name, nowMs});
  return true;
}

bool LanGameList::Forget(std::int64_t nowMs) {
  // Strictly more than the limit: a game heard at 1000 is kept at 6000 and dropped at 6001.
  const auto stale = [nowMs](std::int64_t heardMs) { return nowMs - heardMs > kForgetAfterMs; };
  std::erase_if(senders_, [&](const Sender& s) { return stale(s.heardMs); });
  return std::erase_if(games_, [&](const Game& game) { return stale(game.heardMs); }) > 0;
}

}  // namespace lv
