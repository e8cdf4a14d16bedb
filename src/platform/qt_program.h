#pragma once
// Ending the program from anywhere: inside a tick, inside a message box, before the event loop.

#include <string>

#include "game/services.h"

namespace lv {

class QtProgramControl : public ProgramControl {
 public:
  // Hides every window and leaves every event loop, nested ones included, with the exit status:
  // 0, or 1 once Failed has run.
  void EndProgram() override;
  // Writes "lonevector: PROBLEM" on standard error; the program's exit status becomes 1.
  void Failed(const std::string& problem) override;
  // Writes "lonevector: LINE" on standard error; the program goes on.
  void Noted(const std::string& line) override;
  // True once EndProgram has run: main() must not enter its event loop any more.
  bool Ended() const { return ended_; }
  int ExitStatus() const { return exitStatus_; }

 private:
  bool ended_ = false;
  int exitStatus_ = 0;
};

// Qt's own warnings (no runtime folder, a missing font, a display plugin) go to standard error
// under the program's name, one "lonevector: " line each, like the game's own. Call before the
// QApplication is made: it may warn already.
void NameTheProgramInQtMessages();

}  // namespace lv
