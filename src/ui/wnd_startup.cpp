#include "ui/wnd_startup.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>

#include "picture/sprite_art.h"
#include "picture/twips.h"

namespace lv {
namespace {

// The title picture keeps its colours while the window is disabled behind the about box (a plain
// QLabel draws a disabled picture greyed out).
class TitlePicture : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap());
  }
};

}  // namespace

WndStartup::WndStartup(const QRect& screen, const QString& programFolder)
    : QMainWindow(nullptr, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("WndStartup"));
  setWindowTitle(QStringLiteral(".:: Lone Vector ::."));
  setWindowIcon(QIcon(
      QPixmap::fromImage(RenderSvg(ArtFile(programFolder, "icon.svg"), 32, 32, 1.0, QColor(128, 0, 128)))));
  BuildMenu();

  // The client area is black; the menu bar keeps the desktop's own colours.
  auto* client = new QWidget(this);
  QPalette black = client->palette();
  black.setColor(QPalette::Window, Qt::black);
  client->setPalette(black);
  client->setAutoFillBackground(true);
  setCentralWidget(client);
  const QScreen* display = QGuiApplication::screenAt(screen.center());
  const qreal dpr = display != nullptr ? display->devicePixelRatio() : 1.0;
  // The title picture stretched over the whole screen (the menu bar pushes it down and the bottom
  // edge cuts it off, as a picture the size of the screen below a menu bar is).
  titlePicture = new TitlePicture(client);
  titlePicture->setObjectName(QStringLiteral("imgWizard"));
  titlePicture->setGeometry(0, 0, screen.width(), screen.height());
  titlePicture->setPixmap(QPixmap::fromImage(RenderSvg(ArtFile(programFolder, "title.svg"), screen.width(),
                                                       screen.height(), dpr, QColor(16, 16, 48))));

  lblNews = new QLabel(client);
  lblNews->setObjectName(QStringLiteral("lblNews"));
  lblNews->setGeometry(TwipsRect(120, 120, 8895, 1095));
  lblNews->setAutoFillBackground(true);
  QPalette news = lblNews->palette();
  news.setColor(QPalette::Window, QColor(128, 0, 128));
  news.setColor(QPalette::WindowText, QColor(255, 255, 0));
  lblNews->setPalette(news);
  lblNews->setFont(GameFace(8.25));
  lblNews->setTextFormat(Qt::PlainText);  // shown as written, never read as markup
  lblNews->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblNews->setWordWrap(true);
  lblNews->raise();
  lblNews->hide();  // until the update check brings news: no empty box over the picture

  setGeometry(screen);
}

void WndStartup::BuildMenu() {
  QMenuBar* bar = menuBar();
  bar->setNativeMenuBar(false);  // the menu belongs on the title screen, not in a desktop panel

  auto addMenu = [](auto* owner, const char* name, const QString& title) {
    QMenu* menu = owner->addMenu(title);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
  };
  auto addItem = [](QMenu* menu, const char* name, const QString& title) {
    QAction* action = menu->addAction(title);
    action->setObjectName(QLatin1String(name));
    return action;
  };

  QMenu* mnuGame = addMenu(bar, "mnuGame", QStringLiteral("&Game"));
  QMenu* mnuoptNew = addMenu(mnuGame, "mnuoptNew", QStringLiteral("&New"));
  menuOnePlayer = addItem(mnuoptNew, "mi_Standalone_1PL", QStringLiteral("&Single-player game"));
  QMenu* mi_Multiplayer = addMenu(mnuoptNew, "mi_Multiplayer", QStringLiteral("&Multi-player game"));
  menuTwoPlayers =
      addItem(mi_Multiplayer, "mi_Standalone_2PL", QStringLiteral("Play with 2 players on &1 computer"));
  menuNetworkGame = addItem(mi_Multiplayer, "mi_Network", QStringLiteral("Play &network game"));
  lineAboveQuit_ = mnuGame->addSeparator();
  lineAboveQuit_->setObjectName(QStringLiteral("mi_line1"));
  gameMenu_ = mnuGame;
  menuQuit = addItem(mnuGame, "mi_Quit", QStringLiteral("&Quit"));

  QMenu* mnuoptAbout = addMenu(bar, "mnuoptAbout", QStringLiteral("&About"));
  menuAboutGame = addItem(mnuoptAbout, "mi_About_Game", QStringLiteral("About the &game..."));
  mnuoptAbout->addSeparator()->setObjectName(QStringLiteral("mi_line2"));
  menuAboutMaker = addItem(mnuoptAbout, "mi_About_Corvane", QStringLiteral("&Corvane on the web..."));
}

QAction* WndStartup::AddGameItem(const char* name, const QString& text) {
  auto* item = new QAction(text, gameMenu_);
  item->setObjectName(QLatin1String(name));
  gameMenu_->insertAction(lineAboveQuit_, item);
  return item;
}

void WndStartup::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closedByDesktop();
}

}  // namespace lv
