/*
 * Tells whether an IPv4 address lies in a range the internet does not route, and turns the
 * router's answer into the waiting host's sentence for the player. The dotted form is parsed and
 * put into host order before the same range test.
 */
#include "net/port_mapping.h"

#include <arpa/inet.h>

namespace lv {

bool IsPrivateIpv4(std::uint32_t a) {
  const auto in = [a](std::uint32_t network, int bits) {
    const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
    return (a & mask) == network;
  };
  return in(0x00000000, 8) ||   // "this" network
         in(0x0A000000, 8) ||   // 10.0.0.0/8
         in(0x64400000, 10) ||  // 100.64.0.0/10, carrier-grade NAT
         in(0x7F000000, 8) ||   // loopback
         in(0xA9FE0000, 16) ||  // 169.254.0.0/16, link-local
         in(0xAC100000, 12) ||  // 172.16.0.0/12
         in(0xC0A80000, 16);    // 192.168.0.0/16
}

bool IsPrivateIpv4(const std::string& dotted) {
  in_addr address{};
  // inet_pton returns 1 only for a well-formed address; s_addr is network order, which ntohl turns
  // into the host order the ranges use.
  return inet_pton(AF_INET, dotted.c_str(), &address) == 1 && IsPrivateIpv4(ntohl(address.s_addr));
}

std::string RouterLine(const PortMapping& m, std::uint16_t port) {
  const std::string tcpPort = "TCP port " + std::to_string(port);
  switch (m.outcome) {
    case PortMapping::Outcome::Asking:
      return "Asking the router to open " + tcpPort + " for players outside this network\u2026";
    case PortMapping::Outcome::Mapped:
      return "From outside this network a friend joins at " + m.outsideAddress + " (port " +
             std::to_string(m.outsidePort) + "): the router opened it (" + m.how + ").";
    case PortMapping::Outcome::NoRouter:
      return "The router did not answer: for players outside this network, forward " + tcpPort +
             " to this computer by hand in the router's settings.";
    case PortMapping::Outcome::PrivateOutside:
      return "The router's outside address " + m.outsideAddress +
             " is private (carrier-grade NAT): joining from outside this network will not work.";
  }
  // Reached only for an outcome outside the four enumerators.
  return {};
}

}  // namespace lv
