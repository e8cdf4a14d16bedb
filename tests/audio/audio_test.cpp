// The adapter's sounds as they reach the output: SDL's disk driver writes the mix to a file,
// which the tests cut into 20 ms windows and name by the tone that sounds in each. Time between
// the calls is counted in output written, not on the clock: a busy machine mixes late, never less.
#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace lv {
namespace {

namespace fs = std::filesystem;

constexpr double kPi = 3.14159265358979;
constexpr int kWindowFrames = 882;               // 20 ms at 44100 Hz
constexpr std::uintmax_t kOutputFrameBytes = 4;  // 16-bit stereo
// How long a test waits for output that is due: far longer than any test plays.
constexpr auto kPatience = std::chrono::seconds(60);

void WriteLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A 22050 Hz 16-bit mono WAV of a sine tone, like the game's recordings.
void WriteTone(const fs::path& path, double hz, double seconds, double amplitude) {
  fs::create_directories(path.parent_path());
  const auto frames = static_cast<std::uint32_t>(seconds * 22050);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  WriteLe(out, 36 + frames * 2, 4);
  out << "WAVEfmt ";
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);  // PCM
  WriteLe(out, 1, 2);  // mono
  WriteLe(out, 22050, 4);
  WriteLe(out, 44100, 4);
  WriteLe(out, 2, 2);
  WriteLe(out, 16, 2);
  out << "data";
  WriteLe(out, frames * 2, 4);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double v = amplitude * 32767 * std::sin(2 * kPi * hz * i / 22050);
    WriteLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v))), 2);
  }
}

// A stretch of output in which one tone (or nothing: hz 0) sounds.
struct Stretch {
  int hz;
  int windows;
  double peak;  // of the left channel, 1.0 = full scale
};

// Opens the adapter on the disk driver, lets `play` drive it, and returns what was heard as runs
// of windows, each named by the loudest of `tones`; runs shorter than 3 windows are transitions
// and left out.
class DiskAudioTest : public ::testing::Test {
 protected:
  DiskAudioTest() {
    const char* base = std::getenv("LV_AUDIO_TEST_DIR");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    output_ = dir_ / "output.raw";
  }

  std::vector<Stretch> Hear(const std::vector<int>& tones, const std::function<void(Audio&)>& play) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // a fallback to the dummy driver overrides the variable
    setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
    {
      std::unique_ptr<Audio> audio = Audio::Open();
      int rate = 0, channels = 0;
      Uint16 format = 0;
      EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1) << "the disk device is open";
      EXPECT_EQ(rate, 44100);
      EXPECT_EQ(channels, 2);
      EXPECT_EQ(format, AUDIO_S16SYS);
      play(*audio);
    }
    std::ifstream in(output_, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return Stretches(samples, tones);
  }

  // Returns once `ms` more of output have been mixed and written.
  void WaitForOutput(int ms) const {
    const std::uintmax_t due =
        OutputBytes() + static_cast<std::uintmax_t>(ms) * 44100 / 1000 * kOutputFrameBytes;
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (OutputBytes() < due) {
      if (std::chrono::steady_clock::now() > deadline) {
        ADD_FAILURE() << "waited " << kPatience.count() << " s for " << ms << " ms of output; "
                      << OutputBytes() << " of " << due << " bytes written";
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  fs::path dir_;
  fs::path output_;  // what the disk driver writes

 private:
  std::uintmax_t OutputBytes() const {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(output_, error);
    return error ? 0 : size;
  }

  static double Goertzel(const std::vector<std::int16_t>& s, std::size_t first, double hz) {
    const double k = 2 * std::cos(2 * kPi * hz / 44100);
    double a = 0, b = 0;
    for (int i = 0; i < kWindowFrames; ++i) {
      const double next = s[2 * (first + i)] / 32768.0 + k * a - b;
      b = a;
      a = next;
    }
    return a * a + b * b - k * a * b;
  }

  static std::vector<Stretch> Stretches(const std::vector<std::int16_t>& s, const std::vector<int>& tones) {
    std::vector<Stretch> runs;
    const std::size_t frames = s.size() / 2;
    for (std::size_t first = 0; first + kWindowFrames <= frames; first += kWindowFrames) {
      double peak = 0;
      for (int i = 0; i < kWindowFrames; ++i) peak = std::max(peak, std::abs(s[2 * (first + i)] / 32768.0));
      int best = 0;
      double bestPower = 0;
      if (peak > 0.02) {
        for (int hz : tones) {
          const double power = Goertzel(s, first, hz);
          if (power > bestPower) best = hz, bestPower = power;
        }
      }
      if (!runs.empty() && runs.back().hz == best) {
        ++runs.back().windows;
        runs.back().peak = std::max(runs.back().peak, peak);
      } else {
        runs.push_back({best, 1, peak});
      }
    }
    std::vector<Stretch> kept;
    for (const Stretch& run : runs) {
      if (run.windows < 3) continue;
      if (!kept.empty() && kept.back().hz == run.hz) {
        kept.back().windows += run.windows;
      } else {
        kept.push_back(run);
      }
    }
    return kept;
  }
};

// The tones heard, in order, silence left out.
std::vector<int> Tones(const std::vector<Stretch>& runs) {
  std::vector<int> tones;
  for (const Stretch& run : runs) {
    if (run.hz != 0) tones.push_back(run.hz);
  }
  return tones;
}

const Stretch* Find(const std::vector<Stretch>& runs, int hz) {
  for (const Stretch& run : runs) {
    if (run.hz == hz) return &run;
  }
  return nullptr;
}

TEST(AudioWithoutDevice, FallsBackToTheDummyDriverAndPlaysNothingWithoutComplaint) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  std::unique_ptr<Audio> audio = Audio::Open();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  EXPECT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  audio->PlayAsync("/no/such/file.wav");
  audio->StartPlaylist("/no/such/game.m3u");
}

TEST_F(DiskAudioTest, AStartedSoundReachesTheOutputAtFullVolume) {
  WriteTone(dir_ / "beep.wav", 440, 0.4, 0.5);
  const auto runs = Hear({440}, [&](Audio& audio) {
    audio.PlayAsync((dir_ / "beep.wav").string());
    WaitForOutput(700);
  });
  ASSERT_EQ(Tones(runs), std::vector<int>{440});
  EXPECT_NEAR(Find(runs, 440)->windows, 20, 3) << "0.4 s of 20 ms windows";
  EXPECT_NEAR(Find(runs, 440)->peak, 0.5, 0.05);
}

TEST_F(DiskAudioTest, ASecondStartCutsTheFirstAndAMissingFileIsSilent) {
  WriteTone(dir_ / "long.wav", 440, 3.0, 0.5);
  WriteTone(dir_ / "short.wav", 1000, 0.3, 0.5);
  const auto runs = Hear({440, 1000}, [&](Audio& audio) {
    audio.PlayAsync((dir_ / "long.wav").string());
    WaitForOutput(300);
    audio.PlayAsync((dir_ / "short.wav").string());
    WaitForOutput(600);
    audio.PlayAsync((dir_ / "missing.wav").string());  // stops nothing that plays, says nothing
    WaitForOutput(1500);
  });
  ASSERT_EQ(Tones(runs), (std::vector<int>{440, 1000})) << "the long tone never comes back";
  EXPECT_LT(Find(runs, 440)->windows, 60) << "cut after about 0.3 s of its 3 s";
}

// The settings' volumes: the shouts and the radio each at their own level, muting silences both.
TEST_F(DiskAudioTest, SettingVolumesReachTheShoutsAndTheRadioApartAndMutingSilencesThem) {
  WriteTone(dir_ / "sound" / "die.wav", 440, 0.4, 0.8);
  WriteTone(dir_ / "sound" / "conversation" / "1" / "1.wav", 1000, 0.4, 0.8);
  WriteTone(dir_ / "sound" / "gotthem.wav", 700, 0.4, 0.8);
  const auto runs = Hear({440, 1000, 700}, [&](Audio& audio) {
    audio.SetVolumes(50, 25, 50);
    audio.PlayAsync((dir_ / "sound" / "die.wav").string());
    WaitForOutput(600);
    audio.PlayAsync((dir_ / "sound" / "conversation" / "1" / "1.wav").string());
    WaitForOutput(600);
    audio.SetMuted(true);
    audio.PlayAsync((dir_ / "sound" / "gotthem.wav").string());
    WaitForOutput(600);
  });
  ASSERT_EQ(Tones(runs), (std::vector<int>{440, 1000})) << "nothing is heard while muted";
  EXPECT_NEAR(Find(runs, 440)->peak, 0.4, 0.05) << "the shout at half";
  EXPECT_NEAR(Find(runs, 1000)->peak, 0.2, 0.05) << "the radio at a quarter";
}

TEST_F(DiskAudioTest, TheSameSoundPlaysAgainEachTimeItIsStarted) {
  WriteTone(dir_ / "beep.wav", 440, 0.3, 0.5);
  const auto runs = Hear({440}, [&](Audio& audio) {
    for (int i = 0; i < 3; ++i) {
      audio.PlayAsync((dir_ / "beep.wav").string());
      WaitForOutput(600);
    }
  });
  ASSERT_EQ(Tones(runs), (std::vector<int>{440, 440, 440}));
  for (const auto& run : runs) {
    if (run.hz != 0) {
      EXPECT_NEAR(run.windows, 15, 3) << "each time whole";
    }
  }
}

TEST_F(DiskAudioTest, ThePlaylistPlaysOnceInOrderAtHalfVolumeSkippingWhatCannotPlay) {
  WriteTone(dir_ / "tracks" / "first.wav", 600, 0.4, 0.8);
  WriteTone(dir_ / "elsewhere" / "third.wav", 900, 0.4, 0.8);
  std::ofstream(dir_ / "tracks" / "not-music.ogg") << "not a sound file";
  // A pipe nobody writes to would block whoever opens it, and the program's end after it.
  ASSERT_EQ(mkfifo((dir_ / "tracks" / "pipe.ogg").c_str(), 0600), 0);
  std::ofstream(dir_ / "game.m3u") << "#EXTM3U\r\n"
                                   << "# the game's music\r\n"
                                   << "tracks\\first.wav\r\n"
                                   << "\r\n"
                                   << "tracks/missing.ogg\r\n"
                                   << "tracks/not-music.ogg\r\n"
                                   << "tracks/pipe.ogg\r\n"
                                   << "tracks\r\n"
                                   << (dir_ / "elsewhere" / "third.wav").string() << "\r\n";
  const auto runs = Hear({600, 900}, [&](Audio& audio) {
    audio.StartPlaylist((dir_ / "game.m3u").string());
    WaitForOutput(3000);
  });
  ASSERT_EQ(Tones(runs), (std::vector<int>{600, 900}));
  EXPECT_NEAR(Find(runs, 600)->peak, 0.4, 0.05) << "volume 50 of 100 halves the music";
  EXPECT_EQ(runs.back().hz, 0) << "silence after the last entry";
  EXPECT_GT(runs.back().windows, 10);
}

TEST_F(DiskAudioTest, EffectsPlayOverTheMusic) {
  WriteTone(dir_ / "music.wav", 300, 2.0, 0.4);
  WriteTone(dir_ / "shot.wav", 1200, 0.3, 0.4);
  std::ofstream(dir_ / "game.m3u") << "music.wav\n";
  std::vector<Stretch> runs = Hear({300, 1200}, [&](Audio& audio) {
    audio.StartPlaylist((dir_ / "game.m3u").string());
    WaitForOutput(300);
    audio.PlayAsync((dir_ / "shot.wav").string());
    WaitForOutput(2000);
  });
  // While the shot sounds the music goes on under it: the music's tone is there again afterwards
  // and the shot's windows hold both.
  ASSERT_EQ(Tones(runs), (std::vector<int>{300, 1200, 300}));
  EXPECT_GT(Find(runs, 1200)->peak, 0.45) << "the two mixed are louder than either";
}

}  // namespace
}  // namespace lv
