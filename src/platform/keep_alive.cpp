/*
 * Turns on the system's keep-alive on one TCP socket and sets its timings and the limit for
 * unacknowledged data, with one setsockopt call for each option.
 */
#include "platform/keep_alive.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace lv {

bool WatchForVanishedPeer(long long socketDescriptor) {
  const int fd = static_cast<int>(socketDescriptor);
  if (fd < 0) return false;
  const auto set = [fd](int level, int option, int value) {
    return setsockopt(fd, level, option, &value, sizeof value) == 0;
  };
  bool ok = set(SOL_SOCKET, SO_KEEPALIVE, 1);
  // The option is still tried after an earlier one failed: the call on the left of && always runs,
  // and ok keeps any earlier false.
  ok = set(IPPROTO_TCP, TCP_KEEPIDLE, kIdleSeconds) && ok;
  ok = set(IPPROTO_TCP, TCP_KEEPINTVL, kProbeIntervalSeconds) && ok;
  ok = set(IPPROTO_TCP, TCP_KEEPCNT, kProbes) && ok;
  ok = set(IPPROTO_TCP, TCP_USER_TIMEOUT, kUnacknowledgedMs) && ok;
  return ok;
}

}  // namespace lv
