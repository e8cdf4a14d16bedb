#pragma once
// What the join window (frmConnect) offers a player without a keyboard: the addresses joined
// before, newest first, and a keypad of digits, dots, colons and the letters of IPv6 addresses.
// Each writes into the address box; the window's own box and Connect button stay as they are.

#include <QPushButton>
#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;

namespace lv {

class FrmConnect;

class AddressKeypad : public QWidget {
  Q_OBJECT

 public:
  // The keypad's keys, row by row; "<" takes the last character back, "C" clears the box.
  static constexpr const char* kKeys[5][4] = {{"1", "2", "3", "a"},
                                              {"4", "5", "6", "b"},
                                              {"7", "8", "9", "c"},
                                              {".", "0", ":", "d"},
                                              {"e", "f", "<", "C"}};

  AddressKeypad(QLineEdit& address, const std::vector<std::string>& recent, QWidget* parent);

  std::vector<QPushButton*> recentButtons;  // one per address, named btnRecent0, 1, ...
  QPushButton* Key(int row, int column) const { return keys_[row][column]; }
  QWidget* First() const;
  QWidget* Last() const { return keys_[4][3]; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit& address_;
  QPushButton* keys_[5][4] = {};
};

// Adds the recent addresses and the keypad below the join window's controls, after Connect in the
// order of the focus.
AddressKeypad* AttachAddressKeypad(FrmConnect& window, const std::vector<std::string>& recent);

}  // namespace lv
