#pragma once
// What a waiting host does beyond listening, when the local network extras are on
// (platform/lan_extras.h): it announces its game on the local network until a peer connects, and
// asks the home router to open its port for players outside, until the game ends.

#include <QObject>
#include <QString>
#include <cstdint>

namespace lv {

class LanAnnouncer;
class PortMapper;
class QtNetLink;
class QuitOnSignals;

class LanHost : public QObject {
  Q_OBJECT

 public:
  // Starts at once; everything stops the moment `link` accepts its peer, or with this object.
  LanHost(QtNetLink& link, std::uint16_t port, QObject* parent = nullptr);
  ~LanHost() override;

  // What came of asking the router, in the player's words.
  QString RouterLine() const;

 private:
  std::uint16_t port_;
  LanAnnouncer* announcer_;
  QuitOnSignals* signals_;
  PortMapper* mapper_;
};

}  // namespace lv
