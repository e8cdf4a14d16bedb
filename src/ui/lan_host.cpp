/*
 * Announces a waiting host's game on the local network from construction until `link` accepts a
 * peer or this object is destroyed.
 */
#include "ui/lan_host.h"

#include "platform/lan_announcer.h"
#include "platform/net_link.h"

namespace lv {

LanHost::LanHost(QtNetLink& link, std::uint16_t port, QObject* parent)
    : QObject(parent), announcer_(new LanAnnouncer(port, AnnouncedHostName(), this)) {
  connect(&link, &QtNetLink::peerAccepted, announcer_, &LanAnnouncer::Stop);
  // A peer taken before construction means no announcing at all.
  if (!link.PeerTaken()) announcer_->Start();
}

LanHost::~LanHost() { announcer_->Stop(); }

}  // namespace lv
