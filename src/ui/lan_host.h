#pragma once
// What a waiting host does beyond listening, when the local network extras are on
// (platform/lan_extras.h): it announces its game on the local network until a peer connects.

#include <QObject>
#include <cstdint>

namespace lv {

class LanAnnouncer;
class QtNetLink;

class LanHost : public QObject {
  Q_OBJECT

 public:
  // Starts at once; everything stops the moment `link` accepts its peer, or with this object.
  LanHost(QtNetLink& link, std::uint16_t port, QObject* parent = nullptr);
  ~LanHost() override;

  const LanAnnouncer& Announcer() const { return *announcer_; }

 private:
  LanAnnouncer* announcer_;
};

}  // namespace lv
