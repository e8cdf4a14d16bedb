#pragma once
// The front end: the startup window, its menu, the network windows and the way from each menu
// choice into the game window. Every game choice tells the game its GameMode, then shows
// WndMain; nothing leads back to the menu.

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/world.h"
#include "platform/web_settings.h"
#include "title/settings.h"
#include "ui/program_hooks.h"
#include "ui/wnd_internet.h"
#include "ui/wnd_network.h"

namespace lv {

struct Game;
class PadSource;
class WndStartup;
class WndMain;
class QtNetLink;
class WndAbout;
class UpdateCheck;
class LiveSettings;
class PadReader;
class LanHost;
class IceLink;

struct FrontEndHooks : ProgramHooks {
  std::function<void(const std::string&)> openWebAddress;  // may be null
  PadSource* pads = nullptr;                               // may be null: no gamepads
  std::function<void(bool)> answerBox;   // may be null; the pads' answer to the game's open message box
  WebSettings web;                       // by default no update check and no addresses
  LiveSettings* liveSettings = nullptr;  // may be null: the defaults, and no settings box
  std::string bestRunsPath;              // empty: runs are not recorded, and the menu has no table
  bool lanExtras = false;                // announce, list and map the port (platform/lan_extras.h)
};

class FrontEnd : public QObject {
  Q_OBJECT

 public:
  FrontEnd(Game& g, FrontEndHooks hooks);
  ~FrontEnd() override;

  // Loads and shows the startup window.
  void Start();

  WndStartup* Startup() const { return startup_.get(); }
  WndNetwork* Network() const { return network_; }  // null while closed
  FrmConnect* Connect() const { return connect_; }  // null while closed
  WndInternet* Internet() const { return internet_; }  // null while closed
  WndMain* Main() const { return main_.get(); }     // null until the first game choice
  QtNetLink* Link() const { return link_.get(); }   // null until a network game is chosen
  WndAbout* About() const { return about_.get(); }  // null until the first "About the game..."
  UpdateCheck* Update() const { return update_.get(); }
  PadReader* Pads() const { return pads_.get(); }  // null without gamepads

  // The menu and button handlers.
  void SinglePlayer();
  void TwoPlayers();
  void NetworkGame();
  void CreateNetworkGame();
  void JoinNetworkGame();
  void ConnectToServer();
  void InternetGame();
  void Quit();
  void AboutGame();
  void AboutMaker();
  void OpenSettings();
  void ShowBestRuns();

  // A message box has been closed: the game clock and the network link go on at once.
  void BoxClosed();
  // The window a message box belongs to: the game window once it shows, else the active one.
  QWidget* BoxOwner() const;

  // The address typed into frmConnect when "Connect" was pressed, exactly as typed.
  const std::string& RemoteAddress() const { return remoteAddress_; }

 private:
  void ShowGameWindow(GameMode mode);
  QRect WindowArea() const;  // the area the windows take: the screen, or the chosen size
  bool GameHasPads() const;  // the battle takes the pads, rather than the menus and boxes
  void OpenNetLink();
  QString NetWaitingText();

  Game& g_;
  FrontEndHooks hooks_;
  std::unique_ptr<WndStartup> startup_;
  QPointer<WndNetwork> network_;
  QPointer<FrmConnect> connect_;
  std::unique_ptr<QtNetLink> link_;  // outlives the game window, which may still send
  QPointer<WndInternet> internet_;
  std::unique_ptr<IceLink> iceLink_;  // a game over the internet's link, as link_
  std::unique_ptr<LanHost> lanHost_;  // a waiting host's announcement; goes before the link
  std::unique_ptr<WndMain> main_;
  std::unique_ptr<WndAbout> about_;
  std::unique_ptr<UpdateCheck> update_;  // gone before the startup window and its socket
  QPointer<QDialog> settings_;
  std::optional<Settings> windowMode_;  // full screen or the window's size, as at the start
  std::unique_ptr<PadReader> pads_;     // the one reader of the pads, for the windows and the battle
  std::string remoteAddress_;
  bool netClockStarted_ = false;
  std::optional<QString> hostAddresses_;  // asked once, even when there are none
};

}  // namespace lv
