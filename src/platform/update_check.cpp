#include "platform/update_check.h"


#include "title/update_reply.h"
#include "game/game.h"

namespace lv {

UpdateCheck::UpdateCheck(Game& g, WebSettings settings, OpenWebAddress open, ShowNews showNews,
                         QObject* parent)
    : QObject(parent),
      g_(g),
      socket_(this),
      settings_(std::move(settings)),
      open_(std::move(open)),
      showNews_(std::move(showNews)) {
  socket_.setObjectName(QStringLiteral("sckCheckUpdate"));
  // Qt takes no more from the server than one arrival may hold.
  socket_.setReadBufferSize(static_cast<qint64>(kMaxUpdateReplyBytes));
  connect(&socket_, &QTcpSocket::connected, this, &UpdateCheck::SendRequest);
  connect(&socket_, &QTcpSocket::readyRead, this, &UpdateCheck::ReadArrivals);
  timeLimit_.setSingleShot(true);
  connect(&timeLimit_, &QTimer::timeout, this, &UpdateCheck::LetGo);
}

void UpdateCheck::Start() {
  if (settings_.updateHost.empty()) return;
  timeLimit_.start(settings_.updateTimeLimitMs);
  socket_.connectToHost(QString::fromStdString(settings_.updateHost), settings_.updatePort);
}

bool UpdateCheck::Running() const {
  return timeLimit_.isActive() && socket_.state() != QAbstractSocket::UnconnectedState;
}

void UpdateCheck::SendRequest() {
  socket_.write(kUpdateRequest.data(), static_cast<qint64>(kUpdateRequest.size()));
}

void UpdateCheck::ReadArrivals() {
  while (socket_.bytesAvailable() > 0 && bytesRead_ < kMaxUpdateReplyBytes) {
    const QByteArray bytes = socket_.read(static_cast<qint64>(kMaxUpdateReplyBytes - bytesRead_));
    if (bytes.isEmpty()) break;
    bytesRead_ += static_cast<std::size_t>(bytes.size());
    ReadOne(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  }
  if (bytesRead_ >= kMaxUpdateReplyBytes) LetGo();  // the rest of an endless reply is dropped
}

void UpdateCheck::ReadOne(const std::string& arrival) {
  const UpdateArrival read = ReadUpdateArrival(arrival, g_.w.buildNumber);
  // The news shows once the question, if there is one, has been answered.
  auto showNews = [show = showNews_, news = read.news] {
    if (show && news) show(*news);
  };
  if (read.askToDownload) {
    // The question can come up during a game: like any box, it holds the game until answered.
    g_.Ask(std::string(kUpdateQuestion), [open = open_, url = settings_.downloadUrl, showNews](bool yes) {
      if (yes && open && !url.empty()) open(url);
      showNews();
    });
  } else {
    showNews();
  }
}

void UpdateCheck::LetGo() {
  timeLimit_.stop();
  socket_.abort();
}

}  // namespace lv
