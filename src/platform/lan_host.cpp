#include "platform/lan_host.h"

#include "platform/lan_announcer.h"
#include "platform/net_link.h"
#include "platform/port_mapper.h"
#include "platform/stderr_line.h"

namespace lv {

LanHost::LanHost(QtNetLink& link, std::uint16_t port, QObject* parent)
    : QObject(parent),
      port_(port),
      announcer_(new LanAnnouncer(port, AnnouncedHostName(), this)),
      signals_(new QuitOnSignals(this)),
      mapper_(new PortMapper(port, this)) {
  connect(&link, &QtNetLink::peerAccepted, announcer_, &LanAnnouncer::Stop);
  if (!link.PeerTaken()) announcer_->Start();
  // Said where a terminal sees it too: the address a friend outside needs is worth copying.
  connect(mapper_, &PortMapper::changed, this, [this] { SayOnStderr(RouterLine().toStdString()); });
}

// The mapper goes first (deleting the mapping), while Ctrl+C still ends the program through the
// event loop.
LanHost::~LanHost() {
  announcer_->Stop();
  delete mapper_;
  delete signals_;
}

QString LanHost::RouterLine() const {
  return QString::fromStdString(lv::RouterLine(mapper_->Mapping(), port_));
}

}  // namespace lv
