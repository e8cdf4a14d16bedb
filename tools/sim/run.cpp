#include "run.h"

#include <memory>

#include "game/controls.h"
#include "game/game.h"
#include "game/peer.h"
#include "game/start.h"
#include "game/tick.h"
#include "headless/headless.h"
#include "recorders.h"
#include "state_line.h"

namespace lv::sim {

namespace {

// Lines are gathered and written in blocks of about this many bytes.
constexpr std::size_t kFlushBytes = 1 << 16;

void Flush(std::string& buffer, std::FILE* out) {
  if (!buffer.empty()) std::fwrite(buffer.data(), 1, buffer.size(), out);
  buffer.clear();
}

// Input reaches the game through the same routing as the windows' events.
void Apply(Game& g, const Input& input) {
  switch (input.kind) {
    case InputKind::Key:
      DeliverKeyDown(g, input.value);
      break;
    case InputKind::Char:
      DeliverKeyPress(g, input.value);
      break;
    case InputKind::MouseX:
      DeliverMouseMove(g, input.value);
      break;
    case InputKind::Click:
      DeliverMouseDown(g);
      break;
    case InputKind::InterludeEnd:
      // msgTimer fires only while the interlude runs, and never inside a tick or a level start.
      StepInterludeTimer(g);
      break;
    case InputKind::Connected:
      PeerConnectionRequest(g);
      break;
    case InputKind::Received:
      PeerDataArrival(g, input.bytes);
      break;
  }
}

}  // namespace

void RunScenario(const Scenario& s, const std::string& programFolder, std::FILE* out) {
  RunPlace place;
  std::int64_t& tick = place.tick;
  Happenings happened;
  std::unique_ptr<Random> rng;
  if (s.seed) {
    rng = std::make_unique<SeededRandom>(*s.seed);
  } else {
    rng = std::make_unique<ListedRandom>(s.draws, place);
  }
  DiskFiles files;
  RecordingObserver observer(happened);

  auto g = std::make_unique<Game>();  // the tables are large: keep them off the stack
  happened.Attach(*g);
  g->services.rng = rng.get();
  g->services.files = &files;
  g->services.observer = &observer;
  g->services.programFolder = programFolder;
  g->services.gameDataFile = s.dataPath;  // empty: the program folder's own
  g->w.screenWidth = s.screenWidth;
  g->w.screenHeight = s.screenHeight;
  g->w.mode = s.mode;

  std::string buffer;
  StateLines lines;
  const auto ended = [&] { return g->ended || happened.ended; };
  const auto endRun = [&] {
    lines.AppendEnd(buffer, *g, tick, happened);
    Flush(buffer, out);
  };

  InitGame(*g);
  lines.AppendState(buffer, *g, 0, g->tickClock.enabled, happened);
  happened.Clear();
  if (ended()) return endRun();

  std::size_t next = 0;
  try {
    for (std::int64_t done = 0; done < s.ticks; ++done) {
      tick = done;  // inputs between two ticks belong to the earlier one
      while (next < s.inputs.size() && s.inputs[next].after == done) {
        place.event = s.inputs[next].event;
        Apply(*g, s.inputs[next++]);
        if (ended()) return endRun();
      }
      place.event = -1;
      tick = done + 1;
      const bool ran = StepMainTick(*g);
      lines.AppendState(buffer, *g, tick, ran, happened);
      happened.Clear();
      if (ended()) return endRun();
      if (buffer.size() >= kFlushBytes) Flush(buffer, out);
    }
  } catch (const RunError&) {
    Flush(buffer, out);  // the lines before the fault still tell where it happened
    throw;
  }
  Flush(buffer, out);
}

}  // namespace lv::sim
