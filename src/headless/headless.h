#pragma once
// Driving a game without windows. The rule for when the main tick and the interlude's timer may
// run, which the Qt clock follows as well, one set of services that answer every request of
// the game at once and keep a record of it, and a whole game put together from them: the
// simulator and its playtest, the recorder, the fuzz targets, the benchmarks and the tests drive
// their games with these.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/random.h"
#include "game/services.h"

namespace lv {

struct Game;

// The main tick may run: the clock is on, no tick, level start or message holds it, and the
// program has not ended.
bool MainTickMayRun(const Game& g);
// msgTimer may fire: it runs, and nothing holds the clock.
bool InterludeTimerMayRun(const Game& g);

// One beat of a driver that keeps no real time: the peer's waiting messages are applied, then the
// main tick runs if it may. True when the tick ran.
bool StepMainTick(Game& g);
// Fires msgTimer if it may. True when it fired.
bool StepInterludeTimer(Game& g);

// The services of a game nobody sees: message boxes are closed with OK at once (their closing
// action runs inside the call) unless kept open, questions are answered No unless `onQuestion`
// says otherwise, the interlude is never drawn, sounds are not played, the network link reaches
// nobody (listening succeeds unless told otherwise). With `record` set, what the game asked for is
// kept below; callbacks see each box and each sent message as it happens. The simulator, the
// benchmarks, the fuzz targets and every test use these.
class HeadlessServices : public Dialogs,
                         public ProgramControl,
                         public AudioOut,
                         public InterludeView,
                         public NetLink {
 public:
  void PostBox(const std::string& text, std::function<void()> closed) override;
  void Ask(const std::string& text, std::function<void(bool)> answered) override;
  void EndProgram() override;
  void Failed(const std::string& problem) override;
  void Noted(const std::string& line) override;
  void PlayAsync(const std::string& path) override;
  void ShowInterlude(const std::string& text, std::int32_t left, std::int32_t top) override;
  void HideInterlude() override;
  void ReturnToBattle() override;
  void Send(const std::string& text) override;
  bool Listen(std::uint16_t port) override;
  void Connect(const std::string& address, std::uint16_t port) override;

  // Puts these services into the game; its random numbers, files and program folder stay the
  // caller's to set.
  void Attach(Game& g);
  // Forgets what was recorded (not `ended` or `ends`).
  void Clear();
  // Closes the oldest box kept open (keepOpen); false when none is.
  bool CloseOldest();

  bool record = true;
  bool ended = false;                  // the game ended the program
  int ends = 0;                        // how often it did
  std::vector<std::string> messages;   // message boxes
  std::vector<std::string> questions;  // Yes/No questions
  std::vector<std::string> failures;   // problems the program ended for
  std::vector<std::string> notes;      // lines noted for a terminal
  std::vector<std::string> played;     // files started on the effects channel
  std::vector<std::string> sent;       // network messages
  std::vector<std::uint16_t> listens;  // ports listened on
  std::vector<std::string> connects;   // "ADDRESS PORT"
  struct InterludeShown {
    std::string text;
    std::int32_t left;
    std::int32_t top;
  };
  std::vector<InterludeShown> shows;  // interludes shown
  int hides = 0;                      // interludes hidden
  int battleReturns = 0;              // the battle brought to the front after an interlude
  bool listenSucceeds = true;
  // Boxes and questions close as soon as they are posted, unless kept open for CloseOldest.
  bool keepOpen = false;
  std::deque<std::function<void()>> kept;
  std::function<void(const std::string&)> onMessage;   // runs while the box is open
  std::function<bool(const std::string&)> onQuestion;  // runs while open; its result is the answer
  std::function<void(const std::string&)> onSend;

 private:
  void Close(std::function<void()> close);
};

// One file held in memory at its full path; every other path is missing.
class OneFile : public Files {
 public:
  OneFile(std::string path, std::vector<std::uint8_t> bytes)
      : path_(std::move(path)), bytes_(std::move(bytes)) {}
  std::optional<std::vector<std::uint8_t>> ReadAll(const std::string& path) override;
  std::optional<std::int64_t> Size(const std::string& path) override;

 private:
  std::string path_;
  std::vector<std::uint8_t> bytes_;
};

// A game with nothing outside it: arcade.dat held in memory in the program folder, SplitMix64 as
// its generator (the game start seeds it from the seconds since midnight, or 0 without them), and
// headless services, attached, that record nothing and answer every box at once.
struct HeadlessGame {
  HeadlessGame(std::string programFolder, std::vector<std::uint8_t> dataFile,
               std::optional<std::uint64_t> secondsSinceMidnight = std::nullopt);
  ~HeadlessGame();

  SplitMix64 rng;
  OneFile files;
  HeadlessServices quiet;
  std::unique_ptr<Game> g;  // on the heap: the world's tables are large
};

}  // namespace lv
