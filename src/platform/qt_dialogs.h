#pragma once
// Message boxes of the game as Qt shows them: modal, an OK button, the caption "Lone Vector".

#include "game/services.h"

namespace lv {

class QtDialogs : public Dialogs {
 public:
  // Blocks in the box's own event loop until the player closes it; timers and other windows go
  // on running meanwhile, as they do behind any modal box.
  void Message(const std::string& text) override;
  bool Ask(const std::string& text) override;
};

}  // namespace lv
