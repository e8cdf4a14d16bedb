#include "ui/front_end.h"

#include <QApplication>
#include <QCoreApplication>

#include "base/tuning.h"
#include "game/controls.h"
#include "game/game.h"
#include "platform/ice_link.h"
#include "platform/lan_host.h"
#include "platform/live_settings.h"
#include "platform/net_link.h"
#include "platform/settings_file.h"
#include "platform/stderr_line.h"
#include "platform/task_bar.h"
#include "platform/update_check.h"
#include "ui/address_keypad.h"
#include "ui/best_runs_box.h"
#include "ui/label_lines.h"
#include "ui/lan_games_view.h"
#include "ui/menu_access_keys.h"
#include "ui/pad_reader.h"
#include "ui/settings_box.h"
#include "ui/window_mode.h"
#include "ui/wnd_about.h"
#include "ui/wnd_internet.h"
#include "ui/wnd_main.h"
#include "ui/wnd_network.h"
#include "ui/wnd_startup.h"

namespace lv {
namespace {

// "name" or "name:port"; "[2001:db8::1]:3478" for an IPv6 address with a port.
void SplitServer(const std::string& text, std::string& host, std::uint16_t& port) {
  host = text;
  const std::size_t colon = text.rfind(':');
  if (colon == std::string::npos || (text.front() != '[' && text.find(':') != colon)) return;
  if (const auto p = ParsePort(std::string_view(text).substr(colon + 1))) {
    host = text.substr(0, colon);
    port = *p;
  }
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
}

}  // namespace

FrontEnd::FrontEnd(Game& g, FrontEndHooks hooks) : g_(g), hooks_(std::move(hooks)) {}

FrontEnd::~FrontEnd() {
  main_.reset();
  pads_.reset();
  if (g_.services.net == link_.get() || g_.services.net == iceLink_.get()) g_.services.net = nullptr;
  delete internet_.data();
  delete network_.data();
  delete connect_.data();
}

void FrontEnd::Start() {
  DeliverProgramStart(g_, tuning::kBuildNumber);
  QCoreApplication::instance()->installEventFilter(new MenuAccessKeys(this));
  // A change of the window mode in the settings box takes effect at the next start.
  if (hooks_.liveSettings != nullptr) windowMode_ = hooks_.liveSettings->Values();
  const QRect screen = WindowArea();
  startup_ = std::make_unique<WndStartup>(screen, hooks_.programFolder);
  // The check runs in the background from here on; the menu is usable at once.
  update_ =
      std::make_unique<UpdateCheck>(g_, hooks_.web, hooks_.openWebAddress,
                                    [news = QPointer<QLabel>(startup_->lblNews)](const std::string& text) {
                                      if (news == nullptr) return;
                                      news->setText(LabelLines(text));
                                      news->setVisible(!text.empty());
                                    });
  update_->Start();
  if (hooks_.pads != nullptr) {
    pads_ = std::make_unique<PadReader>(
        g_, *hooks_.pads, [this] { return GameHasPads(); }, hooks_.answerBox);
    pads_->Start();
  }
  connect(startup_->menuOnePlayer, &QAction::triggered, this, &FrontEnd::SinglePlayer);
  connect(startup_->menuTwoPlayers, &QAction::triggered, this, &FrontEnd::TwoPlayers);
  connect(startup_->menuNetworkGame, &QAction::triggered, this, &FrontEnd::NetworkGame);
  connect(startup_->menuQuit, &QAction::triggered, this, &FrontEnd::Quit);
  connect(startup_->menuAboutGame, &QAction::triggered, this, &FrontEnd::AboutGame);
  connect(startup_->menuAboutMaker, &QAction::triggered, this, &FrontEnd::AboutMaker);
  connect(startup_.get(), &WndStartup::closedByDesktop, this, &FrontEnd::Quit);
  if (hooks_.liveSettings != nullptr) {
    connect(startup_->AddGameItem("mi_Settings", QStringLiteral("&Settings...")), &QAction::triggered, this,
            &FrontEnd::OpenSettings);
  }
  if (!hooks_.bestRunsPath.empty()) {
    connect(startup_->AddGameItem("mi_BestRuns", QStringLiteral("&Best runs...")), &QAction::triggered, this,
            &FrontEnd::ShowBestRuns);
  }
  ShowInArea(*startup_, screen, FullScreen(windowMode_ ? &*windowMode_ : nullptr));
  startup_->activateWindow();
}

void FrontEnd::SinglePlayer() {
  startup_->hide();
  ShowGameWindow(GameMode::Solo());
}

void FrontEnd::TwoPlayers() {
  startup_->hide();
  ShowGameWindow(GameMode::TwoOnOneComputer());
}

void FrontEnd::NetworkGame() {
  startup_->setEnabled(false);
  if (network_ != nullptr) {
    // Already open: only brought forward; the startup window stays disabled.
    network_->raise();
    network_->activateWindow();
    return;
  }
  network_ = new WndNetwork();
  // The network window's load enables the startup window again.
  startup_->setEnabled(true);
  connect(network_->btnNetwork_Create, &QPushButton::clicked, this, &FrontEnd::CreateNetworkGame);
  connect(network_->btnNetwork_Join, &QPushButton::clicked, this, &FrontEnd::JoinNetworkGame);
  connect(network_->btnNetwork_Internet, &QPushButton::clicked, this, &FrontEnd::InternetGame);
  // It reaches beyond this computer without an address typed: one of the network extras.
  network_->btnNetwork_Internet->setEnabled(hooks_.lanExtras);
  // Closing it enables the startup window too, so a second "Play network game" cannot leave it
  // disabled for good.
  connect(network_, &WndNetwork::closed, this, [this] { startup_->setEnabled(true); });
  network_->show();
  network_->activateWindow();
}

void FrontEnd::CreateNetworkGame() { ShowGameWindow(GameMode::Host()); }

void FrontEnd::JoinNetworkGame() {
  if (connect_ != nullptr) {
    connect_->raise();
    connect_->activateWindow();
    return;
  }
  connect_ = new FrmConnect();
  AttachAddressKeypad(*connect_, hooks_.liveSettings ? hooks_.liveSettings->Values().recentAddresses
                                                     : std::vector<std::string>{});
  connect(connect_->btnConnect, &QPushButton::clicked, this, &FrontEnd::ConnectToServer);
  connect(connect_, &FrmConnect::closed, this, [this] { startup_->setEnabled(true); });
  if (hooks_.lanExtras) {
    AttachLanGames(
        connect_, connect_->txtIP, g_.services.netPort,
        [this](const QString& address) { connect_->txtIP->setText(address); }, [this] { ConnectToServer(); });
  }
  connect_->show();
  connect_->activateWindow();
  connect_->txtIP->setFocus();
}

void FrontEnd::ConnectToServer() {
  remoteAddress_ = connect_ != nullptr ? connect_->txtIP->text().toStdString() : std::string();
  if (hooks_.liveSettings != nullptr) {
    // Remembered for the next join, newest first.
    Settings s = hooks_.liveSettings->Values();
    s.recentAddresses =
        WithRecentAddress(s.recentAddresses, QString::fromStdString(remoteAddress_).trimmed().toStdString());
    if (!(s == hooks_.liveSettings->Values())) {
      hooks_.liveSettings->Apply(s);
      hooks_.liveSettings->Save();
    }
  }
  startup_->hide();
  ShowGameWindow(GameMode::Join());
}

void FrontEnd::InternetGame() {
  if (internet_ != nullptr) {
    internet_->raise();
    internet_->activateWindow();
    return;
  }
  if (main_ != nullptr) return;  // one game per program run
  IceServers servers;
  if (hooks_.liveSettings != nullptr) {
    const Settings& s = hooks_.liveSettings->Values();
    SplitServer(s.stunServer, servers.stunHost, servers.stunPort);
    SplitServer(s.turnServer, servers.turnHost, servers.turnPort);
    servers.turnUser = s.turnUser;
    if (!servers.turnHost.empty()) servers.turnPassword = LoadTurnPassword(hooks_.liveSettings->Path(), SayOnStderr);
  }
  internet_ = new WndInternet(std::move(servers));
  connect(internet_, &WndInternet::closed, this, [this] { startup_->setEnabled(true); });
  connect(internet_, &WndInternet::met, this, [this] {
    const bool inviting = internet_->Inviting();
    iceLink_ = internet_->TakeLink();
    SayOnStderr("Connected over the internet: " + iceLink_->PathText() +
                (iceLink_->Relayed() ? " (through the relay)." : " (direct)."));
    iceLink_->SetEvents(GameLinkEvents(g_));
    g_.services.net = iceLink_.get();
    internet_->close();
    if (network_ != nullptr) network_->close();
    startup_->hide();
    ShowGameWindow(inviting ? GameMode::Host() : GameMode::Join());
  });
  internet_->show();
  internet_->activateWindow();
}

void FrontEnd::Quit() { g_.End(); }

QWidget* FrontEnd::BoxOwner() const {
  if (main_ && main_->isVisible()) return main_.get();
  return QApplication::activeWindow();
}

void FrontEnd::BoxClosed() {
  if (link_) link_->Resume();
  if (iceLink_) iceLink_->Resume();
  if (main_) main_->Clock().WakeSoon();
}

void FrontEnd::AboutGame() {
  startup_->setEnabled(false);
  if (about_ == nullptr) {
    about_ = std::make_unique<WndAbout>(g_.w.buildNumber, hooks_.programFolder);
    connect(about_->btnOK, &QPushButton::clicked, this, [this] {
      startup_->setEnabled(true);
      about_->hide();
    });
    // Over the middle of the title screen, as a dialog box comes up, rather than in a corner over
    // the menu bar where a desktop without a window manager would put it.
    about_->move(startup_->geometry().center() - about_->rect().center());
  }
  KeepOutOfTaskBar(about_.get());
  about_->show();
  about_->raise();
  about_->activateWindow();
}

QRect FrontEnd::WindowArea() const {
  return lv::WindowArea(hooks_.screen(), windowMode_ ? &*windowMode_ : nullptr);
}

bool FrontEnd::GameHasPads() const {
  if (main_ == nullptr || !main_->Loaded() || !main_->isVisible()) return false;
  // The game's own boxes are answered through the game; the windows' boxes take the pads themselves.
  return g_.boxesOpen > 0 ||
         (QApplication::activeModalWidget() == nullptr && QApplication::activePopupWidget() == nullptr);
}

void FrontEnd::OpenSettings() {
  if (settings_ != nullptr) {
    settings_->raise();
    settings_->activateWindow();
    return;
  }
  settings_ = new SettingsBox(*hooks_.liveSettings, startup_.get());
  // The title window takes the keyboard and the pads again, also where no window manager gives it back.
  connect(settings_, &QDialog::finished, startup_.get(), [this] { startup_->activateWindow(); });
  settings_->open();
}

void FrontEnd::ShowBestRuns() {
  auto* box =
      new BestRunsBox(LoadBestRunsFile(hooks_.bestRunsPath, SayOnStderr), std::nullopt, startup_.get());
  connect(box, &QDialog::finished, startup_.get(), [this] { startup_->activateWindow(); });
  box->open();
}

void FrontEnd::AboutMaker() {
  if (hooks_.openWebAddress && !hooks_.web.homePageUrl.empty()) hooks_.openWebAddress(hooks_.web.homePageUrl);
}

void FrontEnd::ShowGameWindow(GameMode mode) {
  // The choice comes first: the first showing runs the game start, which reads it.
  DeliverGameChoice(g_, mode);
  const bool networkGame = mode.networkGame;
  if (main_ == nullptr) {
    if (networkGame && !iceLink_) OpenNetLink();
    WndMain::Hooks hooks;
    static_cast<ProgramHooks&>(hooks) = hooks_;
    hooks.screen = [this] { return WindowArea(); };  // the chosen window's area, not the display's
    hooks.liveSettings = hooks_.liveSettings;
    hooks.fullScreen = FullScreen(windowMode_ ? &*windowMode_ : nullptr);
    if (networkGame && link_) hooks.statusText = [this] { return NetWaitingText(); };
    main_ = std::make_unique<WndMain>(g_, std::move(hooks));
    // A local game's run counts once it is over; a network game's does not (either side could lie).
    if (!networkGame && !hooks_.bestRunsPath.empty()) new RunRecorder(g_, hooks_.bestRunsPath, main_.get());
  }
  main_->ShowGame();
  if (mode.isHost && hooks_.lanExtras && !lanHost_ && link_ && link_->IsListening()) {
    lanHost_ = std::make_unique<LanHost>(*link_, link_->ListenPort());
  }
}

void FrontEnd::OpenNetLink() {
  link_ = std::make_unique<QtNetLink>(GameLinkEvents(g_));
  g_.services.net = link_.get();
  // What the game start connects to: the address as typed, without the blanks around it.
  g_.services.remoteAddress = QString::fromStdString(remoteAddress_).trimmed().toStdString();
}

QString FrontEnd::NetWaitingText() {
  // Both texts go for good when the clock first runs: the two sides have met.
  if (netClockStarted_ || g_.tickClock.enabled) {
    netClockStarted_ = true;
    return {};
  }
  if (link_->IsListening()) {
    // Asked once: the list of interfaces costs a system call per address, and frames come often.
    if (!hostAddresses_) hostAddresses_ = LocalAddresses().join(QStringLiteral(" or "));
    QString line = QStringLiteral("Waiting for the other player. Join at %1 (port %2)")
                       .arg(*hostAddresses_)
                       .arg(link_->ListenPort());
    if (lanHost_) line += u'\n' + lanHost_->RouterLine();
    return line;
  }
  if (!g_.w.mode.isHost && (link_->IsConnecting() || link_->IsConnected())) {
    return QStringLiteral("Connecting to %1\u2026").arg(QString::fromStdString(g_.services.remoteAddress));
  }
  return {};
}

}  // namespace lv
