#include "platform/port_mapper.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <arpa/inet.h>
#include <fcntl.h>
#include <natpmp.h>
#include <sys/select.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <optional>
#include <string>

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>

namespace lv {
namespace {

// One NAT-PMP answer to the request just sent, within kNatPmpWaitMs; nothing when none came.
std::optional<natpmpresp_t> NatPmpAnswer(natpmp_t& n) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(PortMapper::kNatPmpWaitMs);
  for (;;) {
    natpmpresp_t response{};
    const int r = readnatpmpresponseorretry(&n, &response);
    if (r >= 0) return response;
    if (r != NATPMP_TRYAGAIN) return std::nullopt;
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= std::chrono::milliseconds(0)) return std::nullopt;
    timeval timeout{};
    getnatpmprequesttimeout(&n, &timeout);
    const auto leftUs = std::chrono::duration_cast<std::chrono::microseconds>(left).count();
    const long long waitUs = std::min<long long>(leftUs, timeout.tv_sec * 1000000LL + timeout.tv_usec);
    timeout.tv_sec = static_cast<time_t>(waitUs / 1000000);
    timeout.tv_usec = static_cast<suseconds_t>(waitUs % 1000000);
    fd_set read;
    FD_ZERO(&read);
    FD_SET(n.s, &read);
    select(n.s + 1, &read, nullptr, nullptr, &timeout);
  }
}

// NAT-PMP: the outside address, then the mapping (lifetime 0 deletes it).
std::optional<PortMapping> NatPmpMap(std::uint16_t port, std::uint32_t lifetime) {
  natpmp_t n{};
  if (initnatpmp(&n, 0, 0) < 0) return std::nullopt;  // no default gateway
  PortMapping m;
  m.how = "NAT-PMP";
  std::optional<natpmpresp_t> answer;
  if (sendpublicaddressrequest(&n) >= 0) answer = NatPmpAnswer(n);
  if (!answer || answer->type != NATPMP_RESPTYPE_PUBLICADDRESS) {
    closenatpmp(&n);
    return std::nullopt;
  }
  char dotted[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &answer->pnu.publicaddress.addr, dotted, sizeof dotted);
  m.outsideAddress = dotted;
  answer.reset();
  if (sendnewportmappingrequest(&n, NATPMP_PROTOCOL_TCP, port, port, lifetime) >= 0) answer = NatPmpAnswer(n);
  closenatpmp(&n);
  if (lifetime == 0) return m;
  if (!answer || answer->type != NATPMP_RESPTYPE_TCPPORTMAPPING) return std::nullopt;
  m.outsidePort = answer->pnu.newportmapping.mappedpublicport;
  m.outcome = PortMapping::Outcome::Mapped;
  return m;
}

}  // namespace

// The UPnP router found, kept for renewing and deleting.
struct PortMapper::Router {
  bool upnp = false;
  UPNPUrls urls{};
  IGDdatas data{};
  char lanAddress[64] = {};
  bool haveUrls = false;

  ~Router() {
    if (haveUrls) FreeUPNPUrls(&urls);
  }

  bool Discover() {
    int error = 0;
    UPNPDev* devices = upnpDiscover(kUpnpDiscoverMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
    if (devices == nullptr) return false;
    const int found = UPNP_GetValidIGD(devices, &urls, &data, lanAddress, sizeof lanAddress);
    freeUPNPDevlist(devices);
    haveUrls = found != 0;
    return found == 1 || found == 2;
  }

  std::optional<PortMapping> Map(std::uint16_t port) {
    PortMapping m;
    m.how = "UPnP";
    char outside[40] = {};
    if (UPNP_GetExternalIPAddress(urls.controlURL, data.first.servicetype, outside) != UPNPCOMMAND_SUCCESS) {
      return std::nullopt;
    }
    m.outsideAddress = outside;
    const std::string portText = std::to_string(port);
    const std::string lease = std::to_string(kMappingLeaseSeconds);
    if (UPNP_AddPortMapping(urls.controlURL, data.first.servicetype, portText.c_str(), portText.c_str(), lanAddress,
                            "Lone Vector", "TCP", nullptr, lease.c_str()) != UPNPCOMMAND_SUCCESS) {
      return std::nullopt;
    }
    m.outsidePort = port;
    m.outcome = PortMapping::Outcome::Mapped;
    return m;
  }

  void Unmap(std::uint16_t port) {
    const std::string portText = std::to_string(port);
    UPNP_DeletePortMapping(urls.controlURL, data.first.servicetype, portText.c_str(), "TCP", nullptr);
  }
};

PortMapper::PortMapper(std::uint16_t port, QObject* parent) : QObject(parent), port_(port) {
  worker_ = std::thread([this] { Work(); });
}

PortMapper::~PortMapper() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void PortMapper::Report(const PortMapping& mapping) {
  QMetaObject::invokeMethod(
      this,
      [this, mapping] {
        if (mapping == mapping_) return;
        mapping_ = mapping;
        emit changed();
      },
      Qt::QueuedConnection);
}

void PortMapper::Work() {
  Router router;
  std::optional<PortMapping> mapped;
  const auto stopping = [this] {
    std::lock_guard lock(mutex_);
    return stopping_;
  };
  const auto ask = [&] {
    if (router.upnp) return router.Map(port_);
    if (auto viaNatPmp = NatPmpMap(port_, kMappingLeaseSeconds)) return viaNatPmp;
    if (stopping() || !router.Discover()) return std::optional<PortMapping>();
    router.upnp = true;
    return router.Map(port_);
  };
  for (;;) {
    std::optional<PortMapping> answer = ask();
    if (answer && IsPrivateIpv4(answer->outsideAddress)) answer->outcome = PortMapping::Outcome::PrivateOutside;
    // A renewal the router no longer answers keeps what the player was told: the old lease may
    // still stand, and the next renewal tries again.
    if (answer || !mapped) {
      mapped = answer;
      PortMapping shown = answer.value_or(PortMapping{});
      if (!answer) shown.outcome = PortMapping::Outcome::NoRouter;
      Report(shown);
    }
    std::unique_lock lock(mutex_);
    const bool stop = wake_.wait_for(lock, std::chrono::seconds(kMappingLeaseSeconds / 2), [this] { return stopping_; });
    if (stop) break;
  }
  if (mapped && mapped->outcome != PortMapping::Outcome::NoRouter) {
    if (router.upnp) {
      router.Unmap(port_);
    } else {
      NatPmpMap(port_, 0);
    }
  }
}

namespace {

int signalPipe[2] = {-1, -1};

void OnQuitSignal(int number) {
  const unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
  // A second signal ends the program at once.
  std::signal(number, SIG_DFL);
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, [] {
    unsigned char byte = 0;
    while (read(signalPipe[0], &byte, 1) == 1) {
    }
    QCoreApplication::exit(128 + byte);
  });
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

QuitOnSignals::~QuitOnSignals() {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
}

}  // namespace lv
