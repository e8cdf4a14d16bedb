#pragma once
// The update check of the startup window: sckCheckUpdate connects to the update server at start,
// sends the one-line request and reads every arrival of the reply by itself (frontend/update_reply.h).
// Nothing waits for it; a check that fails, or a server that never answers, changes nothing.

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>

#include "ui/web_settings.h"

class QLabel;
class QTcpSocket;

namespace lv {

struct Game;

class UpdateCheck : public QObject {
  Q_OBJECT

 public:
  using OpenWebAddress = std::function<void(const std::string&)>;

  // `socket` and `lblNews` belong to the startup window, which outlives the check.
  UpdateCheck(Game& g, QTcpSocket& socket, QLabel& lblNews, WebSettings settings, OpenWebAddress open,
              QObject* parent = nullptr);

  // Begins connecting and returns at once; does nothing when the settings name no server.
  void Start();

  // True from Start until the server closed, the connection failed or the check was let go.
  bool Running() const;
  // Bytes of the reply read so far (never more than kMaxUpdateReplyBytes).
  std::size_t BytesRead() const { return bytesRead_; }

 private:
  void SendRequest();
  void ReadArrivals();
  void ReadOne(const std::string& arrival);
  void LetGo();

  Game& g_;
  QTcpSocket& socket_;
  QLabel& lblNews_;
  WebSettings settings_;
  OpenWebAddress open_;
  QTimer timeLimit_;
  std::size_t bytesRead_ = 0;
};

}  // namespace lv
