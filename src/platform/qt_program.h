#pragma once
// Ending the program from anywhere: inside a tick, inside a message box, before the event loop.

#include "game/services.h"

namespace lv {

class QtProgramControl : public ProgramControl {
 public:
  // Hides every window and leaves every event loop, nested ones included, with exit code 0.
  void EndProgram() override;
  // True once EndProgram has run: main() must not enter its event loop any more.
  bool Ended() const { return ended_; }

 private:
  bool ended_ = false;
};

}  // namespace lv
