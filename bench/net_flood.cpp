// A hosted network game under a flood: the real front end and game window (offscreen) create a
// network game, a peer connects and sends messages as fast as it can, and for ten seconds from the
// connection the program counts ticks, times each tick, counts frames and notes its peak memory.
//
//   lonevector-net-flood [MESSAGES]    MESSAGES from the peer (default 100000; 0: a quiet peer)
//
// Prints one JSON line. Compare a flood with a quiet game for the memory the flood costs.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "game/game.h"
#include "headless/headless.h"
#include "game/tick.h"
#include "platform/net_link.h"
#include "ui/front_end.h"
#include "ui/wnd_main.h"

namespace {

constexpr int kMeasureMs = 10000;

// Peak resident memory of this process, KiB.
long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  }
  return -1;
}

// A mix of every message the game reads, the numbers varying.
std::string FloodMessage(long n) {
  const std::string number = std::to_string(n % 28000);
  switch (n % 10) {
    case 0:
      return "PL_LSR  " + number;
    case 1:
      return "EN_LSR  " + std::to_string(n % 500);
    case 2:
      return "CREATE  " + std::to_string(n % 3) + ", " + number + "# " + std::to_string(n % 500);
    case 3:
      return "HIT  5";
    default:
      return "FRIEND  " + number;
  }
}

// The peer: connects, sends `count` messages as fast as the connection takes them, never reads,
// and stays connected until told to stop.
void Peer(std::uint16_t port, long count, std::atomic<bool>& stop, std::atomic<long>& sent) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return;
  }
  const int one = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  for (long n = 0; n < count && !stop; ++n) {
    const std::string message = FloodMessage(n);
    if (send(fd, message.data(), message.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(message.size())) break;
    sent = n + 1;
  }
  while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  close(fd);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const long messages = argc > 1 ? std::stol(argv[1]) : 100000;

  lv::SplitMix64 rng;
  // Boxes are answered at once and the program is never ended. The game window brings the
  // interlude and the front end the network; no sound is played.
  lv::HeadlessServices quiet;
  quiet.record = false;
  lv::DiskFiles files;
  lv::Game g;
  g.services.rng = &rng;
  g.services.dialogs = &quiet;
  g.services.program = &quiet;
  g.services.files = &files;
  g.services.programFolder = QCoreApplication::applicationDirPath().toStdString();
  g.services.netPort = 0;  // any free port

  lv::FrontEndHooks hooks;
  hooks.screen = [] { return QRect(0, 0, 1920, 1080); };
  hooks.programFolder = QCoreApplication::applicationDirPath();
  lv::FrontEnd frontEnd(g, hooks);
  frontEnd.Start();
  frontEnd.NetworkGame();
  frontEnd.CreateNetworkGame();
  if (frontEnd.Link() == nullptr || !frontEnd.Link()->IsListening()) {
    std::fprintf(stderr, "the host did not listen\n");
    return 1;
  }

  lv::WndMain& window = *frontEnd.Main();
  long ticks = 0;
  double longestTickMs = 0;
  window.Clock().tick = [&](lv::Game& game) {
    const auto start = std::chrono::steady_clock::now();
    lv::MainTick(game);
    longestTickMs =
        std::max(longestTickMs,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    ++ticks;
  };

  std::atomic<bool> stop = false;
  std::atomic<long> sent = 0;
  std::thread peer(Peer, frontEnd.Link()->ListenPort(), messages, std::ref(stop), std::ref(sent));

  // The measurement starts with the connection (the clock starts then) and lasts ten seconds.
  QElapsedTimer measured;
  std::int64_t framesAtStart = 0;
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!measured.isValid() && g.tickClock.enabled) {
      measured.start();
      ticks = 0;
      longestTickMs = 0;
      framesAtStart = window.FramesPainted();
    } else if (measured.isValid() && measured.elapsed() >= kMeasureMs) {
      app.quit();
    }
  });
  watch.start();
  QTimer::singleShot(kMeasureMs + 20000, &app, [&] { app.quit(); });
  app.exec();
  const double seconds = measured.isValid() ? measured.elapsed() / 1000.0 : 0;
  stop = true;
  peer.join();

  std::printf(
      "{\"messages\": %ld, \"sent\": %ld, \"seconds\": %.2f, \"ticks\": %ld, \"ticksPerSecond\": %.2f, "
      "\"longestTickMs\": %.3f, \"frames\": %lld, \"peakKiB\": %ld, \"dropped\": %lld}\n",
      messages, sent.load(), seconds, ticks, seconds > 0 ? ticks / seconds : 0.0, longestTickMs,
      static_cast<long long>(window.FramesPainted() - framesAtStart), PeakKiB(),
      static_cast<long long>(frontEnd.Link()->Dropped()));
  return measured.isValid() ? 0 : 1;
}
