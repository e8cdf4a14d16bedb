/*
 * Runs a game with no windows and no real time. The step functions run one beat of the main tick
 * or the interlude timer whenever the shared rule allows. HeadlessServices answers every request
 * immediately and can keep a record of it. OneFile serves the data file from memory. HeadlessGame
 * wires all of these into a fresh Game.
 */
#include "headless/headless.h"

#include <utility>

#include "base/data_folder.h"
#include "game/game.h"
#include "game/interlude.h"
#include "game/peer.h"
#include "game/tick.h"

namespace lv {

bool MainTickMayRun(const Game& g) { return g.MayGoOn() && g.tickClock.enabled; }

bool InterludeTimerMayRun(const Game& g) { return g.MayGoOn() && g.interlude.msgTimer.enabled; }

bool StepMainTick(Game& g) {
  // Peer messages are applied before the check, so any change they make to what MainTickMayRun
  // reads already counts in this beat.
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

void HeadlessServices::PostBox(const std::string& text, std::function<void()> closed) {
  if (record) messages.push_back(text);
  if (onMessage) onMessage(text);
  // The closing action runs after the text has been recorded and onMessage has seen it, either
  // right here or later through CloseOldest. An empty callback is skipped.
  Close([closed = std::move(closed)] {
    if (closed) closed();
  });
}

void HeadlessServices::Ask(const std::string& text, std::function<void(bool)> answered) {
  if (record) questions.push_back(text);
  // The answer is fixed when the question is asked, even if the box is kept open and its callback
  // only runs later.
  const bool yes = onQuestion ? onQuestion(text) : false;
  Close([answered = std::move(answered), yes] {
    if (answered) answered(yes);
  });
}

void HeadlessServices::Close(std::function<void()> close) {
  // With keepOpen set, closings queue in posting order, and CloseOldest runs them first in, first
  // out.
  if (keepOpen) {
    kept.push_back(std::move(close));
  } else {
    close();
  }
}

bool HeadlessServices::CloseOldest() {
  if (kept.empty()) return false;
  // The closing is taken out of the queue before it runs, so a callback that posts another box or
  // calls CloseOldest again finds the queue already updated.
  std::function<void()> close = std::move(kept.front());
  kept.pop_front();
  close();
  return true;
}

void HeadlessServices::EndProgram() {
  // ended stays true once set, ends counts every call, and Clear resets neither of them.
  ended = true;
  ++ends;
}

void HeadlessServices::Failed(const std::string& problem) {
  if (record) failures.push_back(problem);
}

void HeadlessServices::Noted(const std::string& line) {
  if (record) notes.push_back(line);
}

void HeadlessServices::PlayAsync(const std::string& path) {
  if (record) played.push_back(path);
}

void HeadlessServices::ShowInterlude(const std::string& text, std::int32_t left, std::int32_t top) {
  if (record) shows.push_back({text, left, top});
}

// hides and battleReturns count even when record is off; record only guards the vectors.
void HeadlessServices::HideInterlude() { ++hides; }

void HeadlessServices::ReturnToBattle() { ++battleReturns; }

void HeadlessServices::Send(const std::string& text) {
  if (record) sent.push_back(text);
  if (onSend) onSend(text);
}

bool HeadlessServices::Listen(std::uint16_t port) {
  // The port is logged, and listenSucceeds alone decides the result.
  if (record) listens.push_back(port);
  return listenSucceeds;
}

void HeadlessServices::Connect(const std::string& address, std::uint16_t port) {
  if (record) connects.push_back(address + " " + std::to_string(port));
}

// Only the five service interfaces are set here; rng, files and the program folder remain the
// caller's to set.
void HeadlessServices::Attach(Game& g) {
  g.services.dialogs = this;
  g.services.program = this;
  g.services.audio = this;
  g.services.interludeView = this;
  g.services.net = this;
}

void HeadlessServices::Clear() {
  messages.clear();
  questions.clear();
  failures.clear();
  notes.clear();
  played.clear();
  sent.clear();
  listens.clear();
  connects.clear();
  shows.clear();
  hides = 0;
  battleReturns = 0;
}

std::optional<std::vector<std::uint8_t>> OneFile::ReadAll(const std::string& path) {
  // Only an exact string match is found. The bytes are returned as a copy inside the optional.
  if (path != path_) return std::nullopt;
  return bytes_;
}

std::optional<std::int64_t> OneFile::Size(const std::string& path) {
  if (path != path_) return std::nullopt;
  return static_cast<std::int64_t>(bytes_.size());
}

HeadlessGame::HeadlessGame(std::string programFolder, std::vector<std::uint8_t> dataFile,
                           std::optional<std::uint64_t> secondsSinceMidnight)
    : files(InDataFolder(programFolder, data_folder::kGameData), std::move(dataFile)),
      g(std::make_unique<Game>()) {
  // With record off, the record vectors stay empty no matter how long the game runs.
  quiet.record = false;
  quiet.Attach(*g);
  g->services.rng = &rng;
  g->services.files = &files;
  g->services.programFolder = std::move(programFolder);
  // A fixed seconds value makes the clock callback always return it. Without one, the services'
  // own clock is left in place.
  if (secondsSinceMidnight) g->services.secondsSinceMidnight = [s = *secondsSinceMidnight] { return s; };
}

HeadlessGame::~HeadlessGame() = default;

}  // namespace lv
