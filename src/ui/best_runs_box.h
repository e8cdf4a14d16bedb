#pragma once
// The best runs, shown after "Game over" of a local game (the new run marked) and from the title
// window's Game menu: the ten best of each mode with level, kills and date.

#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <optional>
#include <string>
#include <vector>

#include "title/best_runs.h"

namespace lv {

struct Game;

class BestRunsBox : public QDialog {
  Q_OBJECT

 public:
  // `marked`: the new run's mode and place, shown highlighted.
  BestRunsBox(const std::vector<BestRun>& runs, std::optional<std::pair<RunMode, std::size_t>> marked,
              QWidget* parent = nullptr);

  QTableWidget* tblSingle;
  QTableWidget* tblTwo;
  QPushButton* btnClose;
};

// Records a local game's run once it is over, and shows the table. `path` is the best-runs file.
class RunRecorder : public QObject {
  Q_OBJECT

 public:
  static constexpr int kLookMs = 250;
  RunRecorder(const Game& g, std::string path, QWidget* window);
  // Looks whether the game is over; records and shows it the first time. Runs on a timer.
  void Look();
  bool Recorded() const { return recorded_; }
  BestRunsBox* Box() const { return box_; }

 private:
  const Game& g_;
  std::string path_;
  QWidget* window_;
  bool recorded_ = false;
  BestRunsBox* box_ = nullptr;
};

}  // namespace lv
