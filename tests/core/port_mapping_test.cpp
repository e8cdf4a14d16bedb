/*
 * Checks two helpers used while a host waits for a player. IsPrivateIpv4 decides whether a
 * router's outside address is in a range the internet does not route. RouterLine turns a
 * PortMapping outcome and the local port into the single waiting line.
 */
#include "net/port_mapping.h"

#include <gtest/gtest.h>

namespace lv {
namespace {

// A router whose own outside address is one of these sits behind another router.
TEST(PortMapping, PrivateOutsideAddressesAreTheOnesTheInternetDoesNotRoute) {
  const struct {
    const char* address;
    bool isPrivate;
  } cases[] = {
      {"10.1.2.3", true},      {"172.16.0.1", true},    {"172.31.255.255", true}, {"172.32.0.1", false},
      {"192.168.1.1", true},   {"100.64.0.1", true},    {"100.127.255.254", true}, {"100.128.0.1", false},
      {"169.254.7.7", true},   {"127.0.0.1", true},     {"0.0.0.0", true},        {"203.0.113.1", false},
      {"198.51.100.9", false}, {"192.0.2.200", false},  {"not an address", false}, {"2001:db8::1", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(IsPrivateIpv4(c.address), c.isPrivate);
  }
}

TEST(PortMapping, TheWaitingLineSaysWhatCameOfIt) {
  using Outcome = PortMapping::Outcome;
  EXPECT_EQ(RouterLine({Outcome::Asking, "", 0, ""}, 1200),
            "Asking the router to open TCP port 1200 for players outside this network\u2026");
  // A mapped line shows the router's outside address and the port it granted (1201), not the local
  // port (1200), and names the mapping method in parentheses.
  EXPECT_EQ(RouterLine({Outcome::Mapped, "203.0.113.1", 1201, "NAT-PMP"}, 1200),
            "From outside this network a friend joins at 203.0.113.1 (port 1201): the router opened it (NAT-PMP).");
  EXPECT_EQ(RouterLine({Outcome::NoRouter, "", 0, ""}, 5123),
            "The router did not answer: for players outside this network, forward TCP port 5123 to this computer "
            "by hand in the router's settings.");
  // Only the outside address is named here, though the outcome also carries a port and a method.
  EXPECT_EQ(RouterLine({Outcome::PrivateOutside, "100.64.0.7", 1200, "UPnP"}, 1200),
            "The router's outside address 100.64.0.7 is private (carrier-grade NAT): joining from outside this "
            "network will not work.");
}

}  // namespace
}  // namespace lv
