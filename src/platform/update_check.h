#pragma once
// The update check of the startup window: its own socket (the object "sckCheckUpdate") connects to
// the update server at start, sends the one-line request and reads every arrival of the reply by
// itself (title/update_reply.h). Nothing waits for it; a check that fails, or a server that
// never answers, changes nothing.

#include <QObject>
#include <QTcpSocket>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/web_settings.h"

namespace lv {

struct Game;

class UpdateCheck : public QObject {
  Q_OBJECT

 public:
  using OpenWebAddress = std::function<void(const std::string&)>;
  // The news line as the server wrote it (line breaks as CR LF); shown once any question is answered.
  using ShowNews = std::function<void(const std::string&)>;

  UpdateCheck(Game& g, WebSettings settings, OpenWebAddress open, ShowNews showNews,
              QObject* parent = nullptr);

  // Begins connecting and returns at once; does nothing when the settings name no server.
  void Start();

  // True from Start until the server closed, the connection failed or the check was let go.
  bool Running() const;
  // Bytes of the reply read so far (never more than kMaxUpdateReplyBytes).
  std::size_t BytesRead() const { return bytesRead_; }
  const QTcpSocket& Socket() const { return socket_; }

 private:
  void SendRequest();
  void ReadArrivals();
  void ReadOne(const std::string& arrival);
  void LetGo();

  Game& g_;
  QTcpSocket socket_;
  WebSettings settings_;
  OpenWebAddress open_;
  ShowNews showNews_;
  QTimer timeLimit_;
  std::size_t bytesRead_ = 0;
};

}  // namespace lv
