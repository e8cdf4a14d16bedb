#pragma once
// What the game needs from the outside world. The model calls these; the Qt program, the
// simulator and the tests each supply their own.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lv {

// Modal message boxes with an OK button and the caption "Lone Vector". A box is posted: the call
// returns at once, the boxes are shown one at a time in the order posted, and `closed` runs when
// the player has closed this one (at once where nobody can see it). What must wait for the player
// goes into `closed`; the game runs no tick while a box is open (Game::MayGoOn).
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual void PostBox(const std::string& text, std::function<void()> closed) = 0;
  // A question with Yes and No and no icon; `answered` gets true for Yes. Where nobody can answer,
  // it is No, at once.
  virtual void Ask(const std::string& /*text*/, std::function<void(bool)> answered) {
    if (answered) answered(false);
  }
};

// Ends the program at once. The model returns straight after calling it and does nothing more.
class ProgramControl {
 public:
  virtual ~ProgramControl() = default;
  virtual void EndProgram() = 0;
  // The program is about to end because of `problem` (a file and what is wrong with it): the
  // player's box says little, so the program also says it where a terminal or a log sees it, and
  // ends with a failure status.
  virtual void Failed(const std::string& /*problem*/) {}
  // Something the player should be able to read where a terminal or a log sees it while the game
  // goes on: what the rules let pass in silence (a data file cut short, so a level plays empty), or
  // the line the battlefield shows (why the network game has no connection). Nothing ends and the
  // exit status stays.
  virtual void Noted(const std::string& /*line*/) {}
};

// One effects channel: starting a file stops whatever the channel still plays; returns at once,
// and its outcome is never reported back.
class AudioOut {
 public:
  virtual ~AudioOut() = default;
  virtual void PlayAsync(const std::string& path) = 0;
};

// Files of the program folder, read whole or measured. Paths are full paths.
class Files {
 public:
  virtual ~Files() = default;
  virtual std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) = 0;
  virtual std::optional<std::int64_t> Size(const std::string& path) = 0;
  // Why ReadAll(path) gave nothing, in a few words ("missing", "not a file").
  virtual std::string WhyUnreadable(const std::string& /*path*/) { return "cannot be read"; }
};

// The local disk.
class DiskFiles : public Files {
 public:
  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override;
  std::optional<std::int64_t> Size(const std::string& path) override;
  std::string WhyUnreadable(const std::string& path) override;
};

// The windows' side of the next-level interlude: show the congratulation centred where asked
// (twips), hide it again.
class InterludeView {
 public:
  virtual ~InterludeView() = default;
  virtual void ShowInterlude(const std::string& text, std::int32_t left, std::int32_t top) = 0;
  virtual void HideInterlude() = 0;
  // The interlude is over: the battle comes to the front and takes the keyboard again.
  virtual void ReturnToBattle() = 0;
};

// Why a connection attempt or a connection failed, as far as the socket layer can tell.
enum class LinkFailure {
  Other,         // the attempt failed for a reason the player can do little about
  Refused,       // the address answered, but nothing listens on the port
  HostNotFound,  // the address is no address and no name that resolves
  NoAnswer,      // nothing answered in time, or the address cannot be reached from here
  Broken,        // the connection was made and then failed
};

// The connection of a network game, as the socket layer offers it. Every call returns at once;
// what happens later (a peer connects, bytes arrive, the connection fails) comes back through the
// socket events of game/peer.h, on the same thread and between ticks, never inside one.
class NetLink {
 public:
  virtual ~NetLink() = default;
  // Sends the text's bytes as they stand, nothing added. Never blocks; a send on a connection the
  // other side has left is dropped.
  virtual void Send(const std::string& text) = 0;
  // Host: starts listening on the port. False when the port cannot be listened on (taken).
  virtual bool Listen(std::uint16_t /*port*/) { return false; }
  // Joining side: starts connecting to the address (a name, an IPv4 or an IPv6 address) and port;
  // a failure comes back later as PeerError, with its LinkFailure.
  virtual void Connect(const std::string& /*address*/, std::uint16_t /*port*/) {}
};

// What happened, for recorded games and tests. Every method does nothing by default.
class GameObserver {
 public:
  virtual ~GameObserver() = default;
  virtual void SoundOffered(int /*id*/, bool /*forced*/, bool /*accepted*/) {}
  virtual void InterludeBegun(int /*levelNumber*/) {}
};

}  // namespace lv
