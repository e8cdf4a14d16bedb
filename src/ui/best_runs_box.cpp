/*
 * RunRecorder polls the game on a timer and records each local game's run the first time it sees
 * that game over, while the game has not ended. On that first sight it builds a BestRun, loads the
 * best-runs file, adds the run, saves the file and opens a BestRunsBox over the game window with
 * the new run's place marked. BestRunsBox lays out one RunTable per mode side by side. recorded_
 * is what keeps a second game-over sight from recording again.
 */
#include "ui/best_runs_box.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "game/game.h"
#include "game/standing.h"
#include "platform/settings_file.h"
#include "platform/stderr_line.h"

namespace lv {
namespace {

const QColor kMarked(255, 236, 140);
// "Game over" and its hint reach about this far below and above the middle of the window.
constexpr int kBelowHeadlinePx = 110;
constexpr int kAboveHeadlinePx = 60;

QTableWidget* RunTable(QWidget* parent, const char* name, const std::vector<BestRun>& runs,
                       std::optional<std::size_t> marked) {
  // The table always has kBestRunsKept rows, however few runs there are; rows past the end of
  // `runs` show only their place number.
  auto* table = new QTableWidget(static_cast<int>(kBestRunsKept), 4, parent);
  table->setObjectName(QLatin1String(name));
  table->setHorizontalHeaderLabels(
      {QStringLiteral("Place"), QStringLiteral("Level"), QStringLiteral("Kills"), QStringLiteral("Date")});
  table->verticalHeader()->hide();
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  for (std::size_t i = 0; i < kBestRunsKept; ++i) {
    const int row = static_cast<int>(i);
    // `marked` holds a place only for this table's mode, so at most one row is highlighted across
    // both tables.
    const bool isNew = marked && *marked == i;
    QStringList cells{QString::number(row + 1), {}, {}, {}};
    if (i < runs.size()) {
      cells[1] = QString::number(runs[i].level);
      cells[2] = QString::number(runs[i].kills);
      cells[3] = QString::fromStdString(runs[i].date);
    }
    // A zero-based place of 2 shows as "new: 3".
    if (isNew) cells[0] = QStringLiteral("new: %1").arg(row + 1);
    for (int column = 0; column < 4; ++column) {
      auto* item = new QTableWidgetItem(cells[column]);
      item->setTextAlignment(column == 3 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
      if (isNew) {
        item->setBackground(kMarked);
        item->setForeground(Qt::black);
      }
      table->setItem(row, column, item);
    }
  }
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Rows get a fixed height of the font's height plus 6 pixels.
  table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
  // The table is fixed to exactly its header, frame and all rows, so it never scrolls and the
  // dialog stays as low as possible.
  int height = table->horizontalHeader()->height() + 2 * table->frameWidth();
  for (int row = 0; row < table->rowCount(); ++row) height += table->rowHeight(row);
  table->setFixedHeight(height);
  table->setMinimumWidth(380);
  return table;
}

}  // namespace

BestRunsBox::BestRunsBox(const std::vector<BestRun>& runs,
                         std::optional<std::pair<RunMode, std::size_t>> marked, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("dlgBestRuns"));
  setWindowTitle(QStringLiteral("Best runs"));
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);  // the game window above it hides the pointer
  auto* layout = new QVBoxLayout(this);
  // Yields the place only for the mode the new run belongs to; the other table gets nullopt.
  auto markedIn = [&marked](RunMode mode) -> std::optional<std::size_t> {
    if (marked && marked->first == mode) return marked->second;
    return std::nullopt;
  };
  // The two modes side by side: the box stays low enough to leave "Game over" in sight above it.
  auto* tables = new QGridLayout();
  tables->addWidget(new QLabel(QStringLiteral("<b>One player</b>"), this), 0, 0);
  tblSingle = RunTable(this, "tblSingle", RunsOf(runs, RunMode::Single), markedIn(RunMode::Single));
  tables->addWidget(tblSingle, 1, 0, Qt::AlignTop);
  tables->addWidget(new QLabel(QStringLiteral("<b>Two players on one computer</b>"), this), 0, 1);
  tblTwo = RunTable(this, "tblTwo", RunsOf(runs, RunMode::Two), markedIn(RunMode::Two));
  tables->addWidget(tblTwo, 1, 1, Qt::AlignTop);
  layout->addLayout(tables);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  btnClose = buttons->button(QDialogButtonBox::Close);
  btnClose->setObjectName(QStringLiteral("btnClose"));
  btnClose->setDefault(true);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  btnClose->setFocus();
}

// The recorder is parented to the game window, so it lives and dies with that window.
RunRecorder::RunRecorder(const Game& g, std::string path, QWidget* window)
    : QObject(window), g_(g), path_(std::move(path)), window_(window) {
  auto* timer = new QTimer(this);
  timer->setInterval(kLookMs);
  connect(timer, &QTimer::timeout, this, &RunRecorder::Look);
  timer->start();
  connect(this, &QObject::destroyed, timer, &QTimer::stop);
}

void RunRecorder::Look() {
  // Checks three conditions: not already recorded, the game not ended, and a local game over.
  if (recorded_ || g_.ended || !LocalGameOver(g_.w)) return;
  recorded_ = true;
  // The timer is this object's child; stopping it ends the polling once the run is recorded.
  if (auto* timer = findChild<QTimer*>()) timer->stop();
  BestRun run;
  run.mode = g_.w.mode.twoPlayersLocal ? RunMode::Two : RunMode::Single;
  // The recorded level is at least 1, so a levelNumber of 0 is stored as 1.
  run.level = std::max<int>(1, g_.w.levelNumber);
  run.kills = g_.w.runKills;
  run.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
  std::vector<BestRun> runs = LoadBestRunsFile(path_, SayOnStderr);
  // The file is saved whether or not the run placed; with no place, nothing is marked.
  const std::optional<std::size_t> place = AddRun(runs, run);
  SaveBestRunsFile(path_, runs, SayOnStderr);
  std::optional<std::pair<RunMode, std::size_t>> marked;
  if (place) marked = std::make_pair(run.mode, *place);
  box_ = new BestRunsBox(runs, marked, window_);
  // Below or above the middle of the game window, where "Game over" stands, when there is room.
  box_->adjustSize();
  const QRect area = window_->geometry();
  // Worked example: the window's centre y is 400, its bottom is 799 and the frame is 300 high. The
  // box first goes to 510, and 510+300 passes 799. It then moves above, to 400-60-300=40. If the
  // window's top is below 40, the box is instead centred vertically.
  QPoint at(area.center().x() - box_->width() / 2, area.center().y() + kBelowHeadlinePx);
  if (at.y() + box_->frameGeometry().height() > area.bottom()) {
    at.setY(area.center().y() - kAboveHeadlinePx - box_->frameGeometry().height());
    if (at.y() < area.top()) at.setY(area.center().y() - box_->height() / 2);
  }
  box_->move(at);
  box_->open();
}

}  // namespace lv
