#pragma once
// Services that record what the game asks of them instead of doing it. Plain C++: the model's
// tests and the window tests share them.

#include <functional>
#include <string>
#include <vector>

#include "game/services.h"

namespace lv::test {

class RecordingDialogs : public Dialogs {
 public:
  void Message(const std::string& text) override {
    messages.push_back(text);
    if (onMessage) onMessage(text);
  }
  bool Ask(const std::string& text) override {
    questions.push_back(text);
    return onQuestion ? onQuestion(text) : false;
  }
  std::vector<std::string> messages;
  std::function<void(const std::string&)> onMessage;  // runs while the "box" is open
  std::vector<std::string> questions;
  std::function<bool(const std::string&)> onQuestion;  // runs while open; its result is the answer
};

class RecordingProgram : public ProgramControl {
 public:
  void EndProgram() override { ++ends; }
  void Failed(const std::string& problem) override { failures.push_back(problem); }
  void Notice(const std::string& line) override { notices.push_back(line); }
  int ends = 0;
  std::vector<std::string> failures;
  std::vector<std::string> notices;
};

class RecordingAudio : public AudioOut {
 public:
  void PlayAsync(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> played;
};

}  // namespace lv::test
