#include "ui/lan_games_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "platform/lan_listener.h"
#include "ui/pad_navigator.h"
#include "picture/twips.h"

namespace lv {
namespace {

constexpr int kListHeightTwips = 1500;
constexpr int kMarginTwips = 360;

// Down in the address box goes to the list, when there is one to go to.
class DownToList : public QObject {
 public:
  DownToList(QListWidget* list, QObject* parent) : QObject(parent), list_(list) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        list_->count() > 0) {
      list_->setFocus();
      if (list_->currentRow() < 0) list_->setCurrentRow(0);
      return true;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QListWidget* list_;
};

}  // namespace

QString ShownHostName(const std::string& name) {
  QString shown = QString::fromStdString(name);
  // Direction marks, embeddings, overrides and isolates, and the invisible joiners.
  shown.removeIf([](QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x200B && u <= 0x200F) || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
           u == 0xFEFF;
  });
  return shown.trimmed();
}

LanGamesView::LanGamesView(LanListener& listener, std::uint16_t port, std::function<void(const QString&)> chosen,
                           std::function<void()> join, QWidget* parent)
    : QListWidget(parent), listener_(listener), port_(port), chosen_(std::move(chosen)), join_(std::move(join)) {
  setObjectName(QStringLiteral("lstGames"));
  // The pads' up and down move through the rows, as the arrow keys do.
  setProperty(kPadArrowsProperty, true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(&listener_, &LanListener::changed, this, &LanGamesView::Refill);
  connect(this, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr && chosen_) chosen_(item->data(Qt::UserRole).toString());
  });
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (item == nullptr) return;
    if (chosen_) chosen_(item->data(Qt::UserRole).toString());
    if (join_) join_();
  });
  Refill();
}

QStringList LanGamesView::Addresses() const {
  QStringList addresses;
  for (int row = 0; row < count(); ++row) addresses.append(item(row)->data(Qt::UserRole).toString());
  return addresses;
}

void LanGamesView::Refill() {
  const QString current = currentItem() != nullptr ? currentItem()->data(Qt::UserRole).toString() : QString();
  const QSignalBlocker quiet(this);  // rows coming and going choose nothing
  clear();
  const auto& games = listener_.Games().Games();
  // A host announces over IPv4 and IPv6 alike: it shows once, by its IPv4 address where one came.
  const auto heardOverIpv4 = [&games](const LanGameList::Game& game) {
    return std::any_of(games.begin(), games.end(), [&game](const LanGameList::Game& other) {
      return other.name == game.name && other.port == game.port && other.address.find(':') == std::string::npos;
    });
  };
  for (const LanGameList::Game& game : games) {
    // The address box connects on this side's port: a game on another port could not be joined.
    if (game.port != port_) continue;
    if (game.address.find(':') != std::string::npos && heardOverIpv4(game)) continue;
    const QString address = QString::fromStdString(game.address);
    const QString name = ShownHostName(game.name);
    auto* row = new QListWidgetItem(name.isEmpty() ? address : name + QStringLiteral("  \u2014  ") + address, this);
    row->setData(Qt::UserRole, address);
    row->setToolTip(address);
    if (address == current) setCurrentItem(row);
  }
}

LanGamesView* AttachLanGames(QWidget* dialog, QWidget* addressBox, std::uint16_t port,
                             std::function<void(const QString&)> chosen, std::function<void()> join) {
  auto* listener = new LanListener(port, dialog);
  const int top = dialog->height();
  auto* label = new QLabel(QStringLiteral("Games on this network"), dialog);
  label->setObjectName(QStringLiteral("lblGames"));
  label->setGeometry(TwipsRect(kMarginTwips, top * kTwipsPerPixel, 3735, 255));
  auto* view = new LanGamesView(*listener, port, std::move(chosen), std::move(join), dialog);
  view->setGeometry(TwipsRect(kMarginTwips, top * kTwipsPerPixel + 300, 3735, kListHeightTwips));
  dialog->resize(dialog->width(), top + (300 + kListHeightTwips + 240) / kTwipsPerPixel);
  // Last in the tab order, made last: Tab from the address box still reaches "Connect" first.
  if (addressBox != nullptr) addressBox->installEventFilter(new DownToList(view, view));
  label->show();
  view->show();
  return view;
}

}  // namespace lv
