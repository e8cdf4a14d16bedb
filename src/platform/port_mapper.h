#pragma once
// Asks the home router to forward the game's TCP port to this computer, on a worker thread of its
// own so that the UI thread never waits: NAT-PMP first (libnatpmp; routers that speak PCP answer it
// too), then UPnP IGD (miniupnpc). The lease (net/port_mapping.h) is renewed at half its time, and
// the mapping is deleted when this object goes: the game's end, the program's end, or SIGINT and
// SIGTERM, which end the program the ordinary way while a mapping may stand (QuitOnSignals).
//
// Bounds: NAT-PMP waits at most kNatPmpWaitMs for each answer, UPnP discovery kUpnpDiscoverMs; the
// router's HTTP answers are bounded by miniupnpc's own socket timeouts.

#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "net/port_mapping.h"

namespace lv {

class PortMapper : public QObject {
  Q_OBJECT

 public:
  static constexpr int kNatPmpWaitMs = 1750;
  static constexpr int kUpnpDiscoverMs = 2000;

  // Starts asking at once for `port` (TCP, the same port outside and in).
  explicit PortMapper(std::uint16_t port, QObject* parent = nullptr);
  // Deletes the mapping, if one stands, before it returns.
  ~PortMapper() override;

  const PortMapping& Mapping() const { return mapping_; }

 signals:
  void changed();

 private:
  struct Router;  // what the worker knows of the router that answered
  void Work();
  void Report(const PortMapping& mapping);

  std::uint16_t port_;
  PortMapping mapping_;  // the UI thread's copy
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread worker_;
};

// While one of these lives, SIGINT and SIGTERM make the program end through its event loop (so
// destructors run and the mapping is deleted) instead of at once; a second signal ends it at once.
class QuitOnSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitOnSignals(QObject* parent = nullptr);
  ~QuitOnSignals() override;
};

}  // namespace lv
