#pragma once
// The words the two sides of a network game speak: six plain-text messages with no framing. Each
// is its keyword followed by numbers written by NumberText; the table in messages.cpp holds, per
// message, how it is written and how it is read back with the bounds a peer's values must keep.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

enum class MessageKind : std::uint8_t {
  PlaneId,     // "BE": the host tells the joining side which plane is its own (always 1)
  Position,    // "FRIEND": the sender's plane moved to `left`
  PlayerShot,  // "PL_LSR": the sender's plane fired from `left`
  EnemyShot,   // "EN_LSR": the host's enemy in slot `value` fired
  Spawn,       // "CREATE": an enemy of kind `value` entered at `left`; `slot` is the host's slot
  Hit,         // "HIT": a hit stoned (0) or blew up (1) the sender's plane
};

struct PeerMessage {
  MessageKind kind = MessageKind::PlaneId;
  std::int32_t value = 0;  // plane ID, enemy slot, enemy kind or hit outcome
  std::int32_t left = 0;   // twips
  std::int32_t slot = 0;   // "CREATE" only: read and not used, as the receiver counts its own slots

  bool operator==(const PeerMessage&) const = default;
};

// A plane ID that did not fit 16 bits reads as this value, which names no plane.
inline constexpr std::int32_t kNoPlaneId = -1;

// The message's bytes as they go on the wire, nothing added.
std::string WriteMessage(const PeerMessage& message);

// Splits an arrival at the keywords and reads each message from its own start; the arrival's end
// ends its last message. Bytes before the first keyword, and messages whose values break the
// bounds, are dropped. Readable messages are appended to `out`, at most up to `limit` in all.
void ReadArrival(std::string_view bytes, std::vector<PeerMessage>& out, std::size_t limit);

}  // namespace lv
