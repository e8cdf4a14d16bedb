#pragma once
// Services that record what the game asks of them instead of doing it. Plain C++: the model's
// tests and the window tests share them.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "game/services.h"

namespace lv::test {

class RecordingDialogs : public Dialogs {
 public:
  void Message(const std::string& text, std::function<void()> closed) override {
    messages.push_back(text);
    if (onMessage) onMessage(text);
    Close([closed = std::move(closed)] {
      if (closed) closed();
    });
  }
  void Ask(const std::string& text, std::function<void(bool)> answered) override {
    questions.push_back(text);
    const bool yes = onQuestion ? onQuestion(text) : false;
    Close([answered = std::move(answered), yes] {
      if (answered) answered(yes);
    });
  }
  // Closes the oldest box kept open; false when none is.
  bool CloseOldest() {
    if (kept.empty()) return false;
    std::function<void()> close = std::move(kept.front());
    kept.pop_front();
    close();
    return true;
  }

  std::vector<std::string> messages;
  std::function<void(const std::string&)> onMessage;  // runs while the box is open
  std::vector<std::string> questions;
  std::function<bool(const std::string&)> onQuestion;  // runs while open; its result is the answer
  // Boxes close as soon as they are posted, unless kept open for CloseOldest.
  bool keepOpen = false;
  std::deque<std::function<void()>> kept;

 private:
  void Close(std::function<void()> close) {
    if (keepOpen) {
      kept.push_back(std::move(close));
    } else {
      close();
    }
  }
};

class RecordingProgram : public ProgramControl {
 public:
  void EndProgram() override { ++ends; }
  void Failed(const std::string& problem) override { failures.push_back(problem); }
  void Noted(const std::string& line) override { notes.push_back(line); }
  int ends = 0;
  std::vector<std::string> failures;
  std::vector<std::string> notes;
};

class RecordingAudio : public AudioOut {
 public:
  void PlayAsync(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> played;
};

}  // namespace lv::test
