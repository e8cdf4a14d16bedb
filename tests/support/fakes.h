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
  std::vector<std::string> messages;
  std::function<void(const std::string&)> onMessage;  // runs while the "box" is open
};

class RecordingProgram : public ProgramControl {
 public:
  void EndProgram() override { ++ends; }
  void Failed(const std::string& problem) override { failures.push_back(problem); }
  int ends = 0;
  std::vector<std::string> failures;
};

class RecordingAudio : public AudioOut {
 public:
  void PlayAsync(const std::string& path) override { played.push_back(path); }
  std::vector<std::string> played;
};

}  // namespace lv::test
