/*
 * Builds the join window's entry for players without a keyboard: one button per recent address,
 * then a 5-by-4 grid of keys from kKeys. Every button writes into the address line edit that the
 * widget holds by reference. The keys filter their own key presses, so arrow keys move within the
 * grid and step off its top or bottom into the window's focus chain. AttachAddressKeypad places
 * the widget under Connect, grows the window to fit and puts it after Connect in the tab order.
 */
#include "ui/address_keypad.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/pad_navigator.h"
#include "picture/twips.h"
#include "ui/wnd_network.h"

namespace lv {
namespace {

constexpr int kRows = 5, kColumns = 4;
constexpr int kKeyPx = 40;
constexpr int kMarginPx = 24;

// With autoDefault off, a focused button does not become the default button that Enter presses
// when the window is a dialog.
QPushButton* NoDefault(QPushButton* button) {
  button->setAutoDefault(false);
  return button;
}

}  // namespace

AddressKeypad::AddressKeypad(QLineEdit& address, const std::vector<std::string>& recent, QWidget* parent)
    : QWidget(parent), address_(address) {
  setObjectName(QStringLiteral("joinPad"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(kMarginPx, 0, kMarginPx, kMarginPx);
  if (!recent.empty()) {
    layout->addWidget(new QLabel(QStringLiteral("Joined before:"), this));
    for (const std::string& host : recent) {
      auto* button = NoDefault(new QPushButton(QString::fromStdString(host), this));
      button->setObjectName(QStringLiteral("btnRecent%1").arg(recentButtons.size()));
      // Copies the button's own text into the address box, replacing what was there rather than
      // inserting at the cursor.
      connect(button, &QPushButton::clicked, this, [this, button] { address_.setText(button->text()); });
      layout->addWidget(button);
      recentButtons.push_back(button);
    }
  }
  auto* pad = new QWidget(this);
  pad->setObjectName(QStringLiteral("keyPad"));
  pad->setProperty(kPadArrowsProperty, true);  // the d-pad moves from key to key
  auto* grid = new QGridLayout(pad);
  grid->setContentsMargins(0, 8, 0, 0);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const QString key = QLatin1String(kKeys[row][column]);
      // "<" and "C" are shown as a backspace sign and "Clear". Every other key shows its own text
      // and inserts that text at the cursor.
      const bool erase = key == QStringLiteral("<"), clear = key == QStringLiteral("C");
      auto* button = NoDefault(new QPushButton(erase   ? QStringLiteral("\u232b")
                                               : clear ? QStringLiteral("Clear")
                                                       : key,
                                               pad));
      button->setObjectName(QStringLiteral("btnKey_") + (erase   ? QStringLiteral("back")
                                                         : clear ? QStringLiteral("clear")
                                                                 : key));
      button->setMinimumSize(kKeyPx, kKeyPx);
      // Only the grid keys are filtered, so the recent-address buttons keep the default arrow
      // handling.
      button->installEventFilter(this);
      connect(button, &QPushButton::clicked, this, [this, key, erase, clear] {
        if (clear) {
          address_.clear();
        } else if (erase) {
          address_.backspace();
        } else {
          address_.insert(key);
        }
      });
      grid->addWidget(button, row, column);
      keys_[row][column] = button;
    }
  }
  layout->addWidget(pad);
  // Through the recent addresses, then the keys row by row.
  QWidget* before = nullptr;
  for (QPushButton* button : recentButtons) {
    // setTabOrder needs a previous widget, so the first button only starts the chain.
    if (before != nullptr) setTabOrder(before, button);
    before = button;
  }
  for (auto& row : keys_) {
    for (QPushButton* button : row) {
      if (before != nullptr) setTabOrder(before, button);
      before = button;
    }
  }
}

QWidget* AddressKeypad::First() const {
  // With no recent addresses the top-left key comes first. AttachAddressKeypad links Connect to
  // this widget.
  return recentButtons.empty() ? static_cast<QWidget*>(keys_[0][0]) : recentButtons.front();
}

bool AddressKeypad::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are handled here. Every other event goes to QWidget's normal filtering.
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      // Finds which key the event came to. A watched object that is not a key falls through and
      // returns false.
      if (keys_[row][column] != watched) continue;
      int r = row, c = column;
      // Left and Right stop at the edge of a row. Up and Down may step outside the grid, which is
      // handled below.
      if (key == Qt::Key_Left)
        c = std::max(0, c - 1);
      else if (key == Qt::Key_Right)
        c = std::min(kColumns - 1, c + 1);
      else if (key == Qt::Key_Up)
        r -= 1;
      else if (key == Qt::Key_Down)
        r += 1;
      else
        return false;
      if (r < 0 || r >= kRows) {
        // Off the top or the bottom: on to the control before or after the pad.
        QWidget* next = r >= kRows ? keys_[kRows - 1][kColumns - 1]->nextInFocusChain()
                                   : keys_[0][0]->previousInFocusChain();
        // Skips disabled, hidden and non-tab-focus widgets, so focus lands on one a player can
        // use. If none is found, focus stays where it is.
        while (next != nullptr &&
               (!next->isEnabled() || !(next->focusPolicy() & Qt::TabFocus) || !next->isVisible())) {
          next = r >= kRows ? next->nextInFocusChain() : next->previousInFocusChain();
        }
        if (next != nullptr) next->setFocus(r >= kRows ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      } else {
        keys_[r][c]->setFocus(Qt::OtherFocusReason);
      }
      // The arrow is consumed even at an edge, so the key itself never acts on it.
      return true;
    }
  }
  return false;
}

AddressKeypad* AttachAddressKeypad(FrmConnect& window, const std::vector<std::string>& recent) {
  auto* pad = new AddressKeypad(*window.txtIP, recent, &window);
  // geometry().bottom() is the last row of Connect, so the keypad starts 12 pixels under it.
  const int top = window.btnConnect->geometry().bottom() + 12;
  pad->move(0, top);
  // The keypad is as wide as the window, or wider if its hint needs more. The window is then
  // resized to the keypad's width and to a height that ends at its bottom.
  pad->resize(std::max(window.width(), pad->sizeHint().width()), pad->sizeHint().height());
  window.resize(pad->width(), top + pad->height());
  // After Connect, so that the keyboard's Tab from the address box still reaches it first.
  QWidget::setTabOrder(window.btnConnect, pad->First());
  pad->show();
  return pad;
}

}  // namespace lv
