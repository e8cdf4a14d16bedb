#include "ui/wnd_network.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>

#include "picture/twips.h"

namespace lv {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, const QRect& where) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(where);
  // A focused button takes Enter as well as Space. These windows are no dialogs, so none of them is
  // a default button that Enter elsewhere would press.
  button->setAutoDefault(true);
  return button;
}

}  // namespace

WndNetwork::WndNetwork()
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("WndNetwork"));
  setWindowTitle(QStringLiteral("Form1"));
  setAttribute(Qt::WA_DeleteOnClose);
  QPixmap clear(32, 32);
  clear.fill(Qt::transparent);
  setWindowIcon(QIcon(clear));
  // Taller than the two buttons' window by a third button.
  setFixedSize(3015 / kTwipsPerPixel, 1860 / kTwipsPerPixel);
  btnNetwork_Create = Button(this, "btnNetwork_Create", QStringLiteral("&Create network game"),
                             TwipsRect(120, 120, 2775, 375));
  btnNetwork_Join = Button(this, "btnNetwork_Join", QStringLiteral("&Join existing network game"),
                           TwipsRect(120, 720, 2775, 375));
  btnNetwork_Internet = Button(this, "btnNetwork_Internet", QStringLiteral("Play over the &internet"),
                               TwipsRect(120, 1320, 2775, 375));
  setTabOrder(btnNetwork_Create, btnNetwork_Join);
  setTabOrder(btnNetwork_Join, btnNetwork_Internet);
}

void WndNetwork::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

FrmConnect::FrmConnect() : QWidget(nullptr, Qt::Window) {
  setObjectName(QStringLiteral("frmConnect"));
  setWindowTitle(QStringLiteral("Remote server"));
  setAttribute(Qt::WA_DeleteOnClose);
  resize(4155 / kTwipsPerPixel, 1500 / kTwipsPerPixel);
  auto* label = new QLabel(QStringLiteral("IP-address"), this);
  label->setObjectName(QStringLiteral("Label1"));
  label->setGeometry(TwipsRect(360, 300, 1455, 255));
  txtIP = new QLineEdit(this);
  txtIP->setObjectName(QStringLiteral("txtIP"));
  txtIP->setGeometry(TwipsRect(1800, 240, 2295, 285));
  // Not the default button: Enter in the address box presses nothing.
  btnConnect = Button(this, "btnConnect", QStringLiteral("Connect"), TwipsRect(360, 960, 1455, 375));
  setTabOrder(txtIP, btnConnect);
  txtIP->setFocus();
}

void FrmConnect::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

}  // namespace lv
