#pragma once
// The menus' access keys whatever the keyboard layout. Qt matches an access key by the character a
// key types, so with a Cyrillic layout Alt+G finds no "&Game". This filter of the application's
// events gives a letter key of a non-Latin layout its Latin letter, for the menu bar and open menus.

#include <QObject>

namespace lv {

class MenuAccessKeys : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace lv
