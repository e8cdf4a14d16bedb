#pragma once
// Message boxes of the game as Qt shows them: the caption "Lone Vector", an OK button (Yes and No
// for a question), modal to the window they belong to. Boxes are posted: each call returns at once,
// the boxes come up one at a time in the order posted, on the next turn of the event loop (so that
// a box posted while the game window is being shown comes up over it, not behind it), and each
// one's closing action runs when the player answers it. Nothing here waits in an event loop of its
// own.

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <string>

#include "game/services.h"


namespace lv {

class QtDialogs : public Dialogs {
 public:
  ~QtDialogs() override;

  void PostBox(const std::string& text, std::function<void()> closed) override;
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
  // The window a box belongs to when it comes up; null or unset: the active window.
  std::function<QWidget*()> owner;

 private:
  struct Posted {
    std::string text;
    bool question = false;
    std::function<void(bool)> answered;
  };
  void ShowSoon();
  void ShowNext();
  void Closed(bool yes);

  QObject turns_;  // the event loop's turns this object asks for end with it
  bool showSoon_ = false;
  std::deque<Posted> waiting_;
  QPointer<QMessageBox> shown_;
  std::function<void(bool)> shownAnswered_;
  bool shownQuestion_ = false;
};

}  // namespace lv
