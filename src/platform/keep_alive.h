#pragma once
// How a network game notices that the other computer has vanished (switched off, its cable pulled,
// its Wi-Fi gone) rather than left: nothing closes the connection then, so the system is asked to
// find out. A peer that is still there answers the system's keep-alive probes itself, however
// quiet its player, and so never counts as gone.
//
// - With nothing to send, after kIdleSeconds of silence a probe goes out every kProbeIntervalSeconds;
//   after kProbes unanswered ones the connection is given up: 10 + 5 × 2 = 20 s.
// - With our messages unacknowledged (the host's spawns come every 600 ms), they are given up on
//   after kUnacknowledgedMs, the same 20 s, instead of the system's default of a quarter of an hour.

namespace lv {

inline constexpr int kIdleSeconds = 10;
inline constexpr int kProbeIntervalSeconds = 2;
inline constexpr int kProbes = 5;
inline constexpr int kUnacknowledgedMs = (kIdleSeconds + kProbes * kProbeIntervalSeconds) * 1000;

// Sets the keep-alive and the limit for unacknowledged data on a connected TCP socket. False when the
// system refused one of them (the connection works all the same, only a vanished peer goes unseen).
bool WatchForVanishedPeer(long long socketDescriptor);

}  // namespace lv
