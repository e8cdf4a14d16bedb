// lonevector-record: plays a one-player game on its own for a while, in real time, with the real
// sound output, so that what the game sounds like can be recorded (SDL's disk driver writes the
// mix to a file). The autopilot (headless/autopilot.h) flies the plane.
//
//   lonevector-record [--seed N] [--seconds S] [--fast | --pace-by FILE] [--program-folder DIR]
//
// Prints one line per sound the game lets through: seconds since the start, then the sound's
// path relative to the program folder. --fast runs without waiting and without sound, to choose a
// seed whose minute holds a radio conversation.
// --pace-by FILE takes the time from the growth of the disk driver's output (44100 Hz, 16-bit
// stereo) instead of the wall clock: that driver runs a little slower than real time, and paced by
// it every sound lands in the recording at the second the game started it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "base/data_folder.h"
#include "cli/cli.h"
#include "game/game.h"
#include "game/program_folder.h"
#include "game/start.h"
#include "headless/autopilot.h"
#include "headless/headless.h"
#include "platform/audio.h"
#include "sound/catalogue.h"
#include "sound/music.h"

namespace {

using lv::Game;

constexpr char kUsage[] =
    "usage: lonevector-record [--seed N] [--seconds S] [--fast | --pace-by FILE] [--program-folder DIR]\n";

struct Clock {
  double now = 0;  // seconds of game time since the start
};

class PrintedSounds : public lv::GameObserver {
 public:
  PrintedSounds(const Clock& clock, const Game& g) : clock_(clock), g_(g) {}
  void SoundOffered(int id, bool, bool accepted) override {
    if (!accepted || g_.sound.soundCatalogue[id].path.empty()) return;  // nothing heard
    std::printf("%7.2f %s\n", clock_.now, Slashed(lv::SoundRelativePath(id)).c_str());
  }
  void InterludeBegun(int levelNumber) override {
    std::printf("%7.2f interlude before level %d\n", clock_.now, levelNumber);
    if (levelNumber == 2) std::printf("%7.2f sound/calls/1.wav\n", clock_.now);
  }

 private:
  static std::string Slashed(std::string path) {
    for (char& c : path) {
      if (c == '\\') c = '/';
    }
    return path.substr(1);
  }
  const Clock& clock_;
  const Game& g_;
};

// Waits until `path` holds `seconds` of 44100 Hz 16-bit stereo sound, or until it has not grown
// for a second (the driver stopped: the game goes on by itself).
void WaitForOutput(const std::string& path, double seconds) {
  constexpr double kBytesPerSecond = 44100.0 * 4;
  std::uintmax_t lastBytes = 0;
  auto lastGrowth = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - lastGrowth < std::chrono::seconds(1)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path, error);
    if (error) continue;
    if (static_cast<double>(bytes) >= seconds * kBytesPerSecond) return;
    if (bytes != lastBytes) {
      lastBytes = bytes;
      lastGrowth = std::chrono::steady_clock::now();
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  double seconds = 60;
  bool fast = false;
  std::string paceFile;
  std::string folder = lv::FindProgramFolder(lv::ExecutableFolder(argc > 0 ? argv[0] : nullptr));
  CLI::App app("lonevector-record", "lonevector-record");
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.set_help_flag("-h,--help")->disable_flag_override();
  app.add_option("--seed", seed)->type_name("N");
  app.add_option("--seconds", seconds)->type_name("S");
  CLI::Option* fastOption = app.add_flag("--fast", fast);
  app.add_option("--pace-by", paceFile)->type_name("FILE")->excludes(fastOption);
  app.add_option("--program-folder", folder)->type_name("DIR");
  try {
    app.parse(std::max(argc, 1), argv);  // argv[0] is not read: the name is given above
  } catch (const CLI::CallForHelp&) {
    std::printf("%s", kUsage);
    return 0;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "lonevector-record: %s\n%s", lv::cli::Refusal(app, error, argc, argv).c_str(),
                 kUsage);
    return 2;
  }

  Clock clock;
  lv::SplitMix64 rng;
  lv::DiskFiles files;
  lv::HeadlessServices quiet;
  quiet.record = false;
  std::unique_ptr<lv::Audio> audio = fast ? nullptr : lv::Audio::Open();

  auto g = std::make_unique<Game>();
  PrintedSounds printed(clock, *g);
  g->services.rng = &rng;
  g->services.files = &files;
  quiet.Attach(*g);
  g->services.audio = audio.get();
  g->services.observer = &printed;
  g->services.programFolder = folder;
  g->services.secondsSinceMidnight = [seed] { return seed; };
  g->w.screenWidth = 1920 * lv::tuning::kTwipsPerPixel;
  g->w.screenHeight = 1080 * lv::tuning::kTwipsPerPixel;

  // The music starts with the game window, before the game does.
  if (audio) audio->StartPlaylist(lv::InDataFolder(folder, lv::data_folder::kMusicPlaylist));
  lv::InitGame(*g);

  const auto start = std::chrono::steady_clock::now();
  double interludeEnds = -1;
  std::uint32_t interludeGeneration = 0;
  for (long tick = 0; !g->ended; ++tick) {
    clock.now = tick * 0.05;
    if (clock.now >= seconds) break;
    if (!paceFile.empty()) {
      WaitForOutput(paceFile, clock.now);
    } else if (!fast) {
      std::this_thread::sleep_until(start + std::chrono::milliseconds(50 * tick));
    }

    lv::Timer& msgTimer = g->interlude.msgTimer;
    if (msgTimer.enabled && msgTimer.generation != interludeGeneration) {
      interludeGeneration = msgTimer.generation;
      interludeEnds = clock.now + msgTimer.intervalMs / 1000.0;
    }
    if (clock.now >= interludeEnds) lv::StepInterludeTimer(*g);

    if (!lv::MainTickMayRun(*g)) continue;
    lv::FlyAutopilot(*g, tick);
    lv::StepMainTick(*g);
  }
  std::fflush(stdout);
  return 0;
}
