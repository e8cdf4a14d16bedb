#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <utility>

namespace lv {

QtDialogs::~QtDialogs() {
  if (shown_ != nullptr) {
    shown_->disconnect();
    delete shown_;
  }
}

void QtDialogs::PostBox(const std::string& text, std::function<void()> closed) {
  waiting_.push_back({text, false, [closed = std::move(closed)](bool) {
                        if (closed) closed();
                      }});
  ShowSoon();
}

void QtDialogs::Ask(const std::string& text, std::function<void(bool)> answered) {
  waiting_.push_back({text, true, std::move(answered)});
  ShowSoon();
}

void QtDialogs::ShowSoon() {
  if (showSoon_) return;
  showSoon_ = true;
  QTimer::singleShot(0, &turns_, [this] {
    showSoon_ = false;
    ShowNext();
  });
}

void QtDialogs::ShowNext() {
  if (shown_ != nullptr || waiting_.empty()) return;
  Posted next = std::move(waiting_.front());
  waiting_.pop_front();
  QWidget* parent = owner ? owner() : nullptr;
  if (parent == nullptr) parent = QApplication::activeWindow();
  auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Lone Vector"), QString::fromStdString(next.text),
                              next.question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
  box->setAttribute(Qt::WA_DeleteOnClose);
  // Modal to the window it belongs to; with no window to belong to, to the whole program.
  box->setWindowModality(parent != nullptr ? Qt::WindowModal : Qt::ApplicationModal);
  shown_ = box;
  shownAnswered_ = std::move(next.answered);
  shownQuestion_ = next.question;
  QObject::connect(box, &QMessageBox::finished, box, [this, box](int result) {
    if (box != shown_) return;
    Closed(!shownQuestion_ || result == QMessageBox::Yes);
  });
  box->open();
}

void QtDialogs::Answer(bool yes) {
  if (shown_ == nullptr) return;
  if (!shownQuestion_) {
    shown_->button(QMessageBox::Ok)->click();
  } else {
    shown_->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
  }
}

void QtDialogs::Closed(bool yes) {
  shown_ = nullptr;
  std::function<void(bool)> answered = std::move(shownAnswered_);
  shownAnswered_ = nullptr;
  if (answered) answered(yes);
  if (afterClose) afterClose();
  ShowSoon();
}

}  // namespace lv
