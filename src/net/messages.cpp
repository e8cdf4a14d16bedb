#include "net/messages.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/basics.h"
#include "base/numbers.h"
#include "base/tuning.h"

namespace lv {

namespace {

// A number that must fit 16 bits; nothing when it does not.
std::optional<std::int16_t> Read16(std::string_view text, long long start) {
  const std::int64_t value = RoundHalfEven(ReadNumber(text, start));
  if (!FitsInt16(value)) return std::nullopt;
  return static_cast<std::int16_t>(value);
}

// A position is taken within the same bounds as the mouse pointer: far beyond any screen, and
// small enough that a position plus any size stays inside 32 bits.
std::int32_t ReadPosition(std::string_view text, long long start) {
  const double far = tuning::kFarthestTwips;
  return static_cast<std::int32_t>(RoundHalfEven(std::clamp(ReadNumber(text, start), -far, far)));
}

// 1-based position of the first `c` in text, or 0 when there is none.
long long PositionOf(std::string_view text, char c) {
  const std::size_t at = text.find(c);
  return at == std::string_view::npos ? 0 : static_cast<long long>(at) + 1;
}

// Each reader gets the message from its keyword on and the position of its first number.
bool ReadPlaneId(std::string_view text, long long first, PeerMessage& m) {
  // Every ID but 0 and 1 has the same outcome (the "no Plane ID" box), so an unfit one is kept.
  m.value = Read16(text, first).value_or(kNoPlaneId);
  return true;
}

bool ReadLeft(std::string_view text, long long first, PeerMessage& m) {
  m.left = ReadPosition(text, first);
  return true;
}

bool ReadEnemySlot(std::string_view text, long long first, PeerMessage& m) {
  const auto slot = Read16(text, first);
  if (!slot || *slot < 0 || *slot >= tuning::kEnemySlots) return false;
  m.value = *slot;
  return true;
}

bool ReadSpawn(std::string_view text, long long first, PeerMessage& m) {
  const auto kind = Read16(text, first);
  if (!kind || *kind < 0 || *kind >= tuning::kEnemyKinds) return false;
  m.value = *kind;
  // With no "," the position is read from the keyword itself, which gives 0.
  m.left = ReadPosition(text, PositionOf(text, ',') + 1);
  const long long hash = PositionOf(text, '#');
  m.slot = hash == 0 ? 0 : Read16(text, hash + 1).value_or(0);
  return true;
}

bool ReadOutcome(std::string_view text, long long first, PeerMessage& m) {
  const auto outcome = Read16(text, first);
  if (!outcome) return false;
  m.value = *outcome;  // only 0 and 1 act; other values are read and do nothing
  return true;
}

struct MessageForm {
  MessageKind kind;
  std::string_view keyword;
  std::string (*write)(std::string_view keyword, const PeerMessage&);
  bool (*read)(std::string_view text, long long first, PeerMessage&);  // false: dropped
};

// In the order of MessageKind.
constexpr std::array<MessageForm, 6> kForms{{
    {MessageKind::PlaneId, "BE",
     [](std::string_view k, const PeerMessage& m) { return std::string(k) + NumberText(m.value); },
     ReadPlaneId},
    {MessageKind::Position, "FRIEND",
     [](std::string_view k, const PeerMessage& m) { return std::string(k) + " " + NumberText(m.left); },
     ReadLeft},
    {MessageKind::PlayerShot, "PL_LSR",
     [](std::string_view k, const PeerMessage& m) { return std::string(k) + " " + NumberText(m.left); },
     ReadLeft},
    {MessageKind::EnemyShot, "EN_LSR",
     [](std::string_view k, const PeerMessage& m) { return std::string(k) + " " + NumberText(m.value); },
     ReadEnemySlot},
    {MessageKind::Spawn, "CREATE",
     [](std::string_view k, const PeerMessage& m) {
       return std::string(k) + " " + NumberText(m.value) + "," + NumberText(m.left) + "#" +
              NumberText(m.slot);
     },
     ReadSpawn},
    {MessageKind::Hit, "HIT",
     [](std::string_view k, const PeerMessage& m) { return std::string(k) + " " + NumberText(m.value); },
     ReadOutcome},
}};

constexpr bool InKindOrder() {
  for (std::size_t i = 0; i < kForms.size(); ++i) {
    if (static_cast<std::size_t>(kForms[i].kind) != i) return false;
  }
  return true;
}
static_assert(InKindOrder(), "WriteMessage finds a message's form by its kind");

// A message's first number stands right after its keyword and one character: the blank of the
// writer, or for "BE" the blank or sign of NumberText. Positions count from 1 at the keyword.
long long FirstNumberAt(const MessageForm& form) { return static_cast<long long>(form.keyword.size()) + 2; }

// The first letters of the keywords: most bytes of a stream are ruled out by one look-up.
constexpr std::array<bool, 256> kKeywordStart = [] {
  std::array<bool, 256> starts{};
  for (const MessageForm& form : kForms) starts[static_cast<unsigned char>(form.keyword[0])] = true;
  return starts;
}();

// The form whose keyword starts at bytes[at], or nullptr.
const MessageForm* KeywordAt(std::string_view bytes, std::size_t at) {
  if (!kKeywordStart[static_cast<unsigned char>(bytes[at])]) return nullptr;
  for (const MessageForm& form : kForms) {
    if (bytes.substr(at, form.keyword.size()) == form.keyword) return &form;
  }
  return nullptr;
}

}  // namespace

std::string WriteMessage(const PeerMessage& message) {
  const MessageForm& form = kForms[static_cast<std::size_t>(message.kind)];
  return form.write(form.keyword, message);
}

void ReadArrival(std::string_view bytes, std::vector<PeerMessage>& out, std::size_t limit) {
  const MessageForm* form = nullptr;  // of the message that begins at `start`
  std::size_t start = 0;
  auto finish = [&](std::size_t end) {
    PeerMessage m;
    m.kind = form->kind;
    if (out.size() < limit && form->read(bytes.substr(start, end - start), FirstNumberAt(*form), m))
      out.push_back(m);
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const MessageForm* next = KeywordAt(bytes, at);
    if (next == nullptr) continue;
    if (form != nullptr) finish(at);
    form = next;
    start = at;
    at += next->keyword.size() - 1;
  }
  if (form != nullptr) finish(bytes.size());
}

}  // namespace lv
