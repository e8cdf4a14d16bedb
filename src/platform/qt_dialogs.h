#pragma once
// Message boxes of the game as Qt shows them: the caption "Lone Vector", an OK button (Yes and No
// for a question), modal to the window that was active when the box came up. Boxes are posted:
// each call returns at once, the boxes come up one at a time in the order posted, and each one's
// closing action runs when the player answers it. Nothing here waits in an event loop of its own.

#include <QMessageBox>
#include <QPointer>
#include <deque>
#include <functional>
#include <string>

#include "game/services.h"


namespace lv {

class QtDialogs : public Dialogs {
 public:
  ~QtDialogs() override;

  void Message(const std::string& text, std::function<void()> closed) override;
  void Ask(const std::string& text, std::function<void(bool)> answered) override;

  // A box is on screen (or waits for the one before it to close).
  bool Open() const { return shown_ != nullptr || !waiting_.empty(); }
  // The box on screen, or null.
  QMessageBox* Shown() const { return shown_; }
  // Answers the box on screen as the player would: OK or Yes with `yes`, No without (a box with
  // only OK takes either as OK). Nothing when no box is up.
  void Answer(bool yes);

  // Runs after each box's closing action (the front end lets the clock and the link go on).
  std::function<void()> afterClose;

 private:
  struct Posted {
    std::string text;
    bool question = false;
    std::function<void(bool)> answered;
  };
  void ShowNext();
  void Closed(bool yes);

  std::deque<Posted> waiting_;
  QPointer<QMessageBox> shown_;
  std::function<void(bool)> shownAnswered_;
  bool shownQuestion_ = false;
};

}  // namespace lv
