#pragma once
// The home router's side of a network game: a host behind a router can only be reached from outside
// when the router forwards the game's TCP port to it. The host asks the router for that mapping
// (platform/port_mapper.h); this says what came of it, in the player's words.

#include <cstdint>
#include <string>

namespace lv {

// How long the router is asked to keep the mapping; it is renewed at half of it.
inline constexpr std::uint32_t kMappingLeaseSeconds = 3600;

struct PortMapping {
  enum class Outcome {
    Asking,         // the router has not answered yet
    Mapped,         // the router forwards outsidePort on outsideAddress to this computer
    NoRouter,       // no router answered, or it refused: the port must be forwarded by hand
    PrivateOutside  // the router's own outside address is private: a second router (carrier-grade
                    // NAT) stands between it and the internet
  };
  Outcome outcome = Outcome::Asking;
  std::string outsideAddress;  // IPv4, dotted
  std::uint16_t outsidePort = 0;
  std::string how;  // "NAT-PMP" or "UPnP"
  bool operator==(const PortMapping&) const = default;
};

// An IPv4 address (host order) that the internet does not route: a router whose outside address is
// one of these is itself behind another router. The documentation ranges are not among them.
bool IsPrivateIpv4(std::uint32_t address);
// The same for a dotted address; false for anything that is no IPv4 address.
bool IsPrivateIpv4(const std::string& dotted);

// The waiting host's line about the router, for a game on `port`.
std::string RouterLine(const PortMapping& mapping, std::uint16_t port);

}  // namespace lv
