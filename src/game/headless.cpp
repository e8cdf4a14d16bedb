/*
 * Runs the game without a window. The step functions run the main tick or the interlude's timer
 * only while MayGoOn holds and that timer is enabled. HeadlessServices answers as dialogs,
 * program, audio, interlude view and network, and records what passes when record is set; OneFile
 * serves a single file's bytes.
 */
#include "game/headless.h"

#include <utility>

#include "game/game.h"
#include "game/interlude.h"
#include "game/tick.h"
#include "net/peer.h"

namespace lv {

bool MainTickMayRun(const Game& g) { return g.MayGoOn() && g.MainAutomation.enabled; }

bool InterludeTimerMayRun(const Game& g) { return g.MayGoOn() && g.interlude.msgTimer.enabled; }

bool StepMainTick(Game& g) {
  // Peer messages held back while a box was open are applied first, even when the tick itself then
  // may not run.
  ApplyWaitingPeerMessages(g);
  if (!MainTickMayRun(g)) return false;
  MainTick(g);
  return true;
}

bool StepInterludeTimer(Game& g) {
  if (!InterludeTimerMayRun(g)) return false;
  InterludeTimer(g);
  return true;
}

void HeadlessServices::Message(const std::string& text, std::function<void()> closed) {
  if (record) messages.push_back(text);
  if (onMessage) onMessage(text);
  // Closing the box at once lets Game::PostBox lower boxesOpen again, so MayGoOn never waits on a
  // headless box.
  if (closed) closed();
}

void HeadlessServices::PlayAsync(const std::string& path) {
  if (record) played.push_back(path);
}

void HeadlessServices::Send(const std::string& text) {
  if (record) sent.push_back(text);
  if (onSend) onSend(text);
}

void HeadlessServices::Attach(Game& g) {
  g.services.dialogs = this;
  g.services.program = this;
  g.services.audio = this;
  g.services.interludeView = this;
  g.services.net = this;
}

void HeadlessServices::Clear() {
  messages.clear();
  played.clear();
  sent.clear();
}

std::optional<std::vector<std::uint8_t>> OneFile::ReadAll(const std::string& path) {
  // Any other path reads as absent, as a missing file would.
  if (path != path_) return std::nullopt;
  return bytes_;
}

std::optional<std::int64_t> OneFile::Size(const std::string& path) {
  if (path != path_) return std::nullopt;
  return static_cast<std::int64_t>(bytes_.size());
}

HeadlessGame::HeadlessGame(std::string programFolder, std::vector<std::uint8_t> dataFile,
                           std::optional<std::uint64_t> secondsSinceMidnight)
    : files(ProgramPath(programFolder, "\\arcade.dat"), std::move(dataFile)), g(std::make_unique<Game>()) {
  quiet.record = false;
  quiet.Attach(*g);
  g->services.rng = &rng;
  g->services.files = &files;
  g->services.programFolder = std::move(programFolder);
  // With no seconds given the function stays null, which the game start takes as seed 0.
  if (secondsSinceMidnight) g->services.secondsSinceMidnight = [s = *secondsSinceMidnight] { return s; };
}

HeadlessGame::~HeadlessGame() = default;

}  // namespace lv
