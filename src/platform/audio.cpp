#include "platform/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/stderr_line.h"
#include "sound/music.h"
#include "sound/subtitles.h"

namespace lv {

namespace {

constexpr int kEffectsChannel = 0;
constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024;

// The one Audio whose playlist the mixer's finished hook reports to (the hook takes no argument).
std::atomic<Audio*> gMusicOwner{nullptr};

// Standard error goes nowhere while this lives. The sound libraries write a screenful of their own
// errors on a machine without a sound card; the game says it in one line of its own instead.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(STDERR_FILENO)) {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
    if (nowhere >= 0) close(nowhere);
  }
  ~QuietStderr() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_;
};

bool OpenMixer() {
  return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
         Mix_OpenAudio(kOutputRate, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferFrames) == 0;
}

bool OpenDevice() {
  // SDL would otherwise take SIGINT and SIGTERM for an event loop the game does not have, and Ctrl+C
  // or a plain kill would no longer end the program.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  {
    const QuietStderr quiet;
    if (OpenMixer()) return true;
  }
  // No sound card: SDL's init succeeds but opening the device fails. Go on with the dummy driver,
  // which plays nothing, so the game runs exactly as with sound.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  SayOnStderr("no sound card found: the game plays without sound");
  return OpenMixer();
}

}  // namespace

struct AudioHook {
  static void MusicFinished() {
    Audio* audio = gMusicOwner.load();
    if (!audio) return;
    std::lock_guard<std::mutex> lock(audio->mutex_);
    audio->entryFinished_ = true;
    audio->wake_.notify_one();
  }
};

std::unique_ptr<Audio> Audio::Open() {
  std::unique_ptr<Audio> audio(new Audio());
  audio->open_ = OpenDevice();
  if (audio->open_) {
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(1);
    audio->ApplyVolumes();
  }
  return audio;
}

Audio::~Audio() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (musicThread_.joinable()) musicThread_.join();
  if (!open_) return;
  Mix_HookMusicFinished(nullptr);
  gMusicOwner.store(nullptr);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  if (preview_) Mix_FreeMusic(preview_);
  Mix_HaltChannel(kEffectsChannel);
  for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void Audio::PlayAsync(const std::string& path) {
  if (!open_) return;
  Mix_HaltChannel(kEffectsChannel);  // a start cuts what still plays, even if its file is unreadable
  auto found = effects_.find(path);
  if (found == effects_.end()) {
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) return;  // unreadable: silence, and another try next time
    found = effects_.emplace(path, chunk).first;
  }
  effectIsRadio_ = IsRadioSound(path);
  ApplyVolumes();
  Mix_PlayChannel(kEffectsChannel, found->second, 0);
}

namespace {

int MixerLevel(int percent, bool muted) {
  return muted ? 0 : (std::clamp(percent, 0, 100) * MIX_MAX_VOLUME + 50) / 100;
}

}  // namespace

void Audio::SetVolumes(int effects, int radio, int music) {
  effectsVolume_ = effects;
  radioVolume_ = radio;
  musicVolume_ = music;
  ApplyVolumes();
}

void Audio::SetMuted(bool muted) {
  muted_ = muted;
  ApplyVolumes();
}

void Audio::ApplyVolumes() {
  if (!open_) return;
  Mix_Volume(kEffectsChannel, MixerLevel(effectIsRadio_ ? radioVolume_ : effectsVolume_, muted_));
  Mix_VolumeMusic(MixerLevel(musicVolume_, muted_));
}

void Audio::PreviewMusic(const std::string& m3uPath) {
  if (!open_ || musicThread_.joinable() || preview_ != nullptr) return;
  const auto bytes = DiskFiles().ReadAll(m3uPath);
  if (!bytes) return;
  const auto slash = m3uPath.find_last_of("/\\");
  const auto entries = PlaylistEntries(std::string(bytes->begin(), bytes->end()),
                                       slash == std::string::npos ? "." : m3uPath.substr(0, slash));
  std::error_code error;
  if (entries.empty() || !std::filesystem::is_regular_file(entries.front(), error)) return;
  preview_ = Mix_LoadMUS(entries.front().c_str());
  if (preview_ && Mix_PlayMusic(preview_, 1) != 0) StopMusicPreview();
}

void Audio::StopMusicPreview() {
  if (preview_ == nullptr) return;
  Mix_HaltMusic();
  Mix_FreeMusic(preview_);
  preview_ = nullptr;
}

void Audio::StartPlaylist(const std::string& m3uPath) {
  if (!open_ || musicThread_.joinable()) return;  // the playlist plays once per run
  StopMusicPreview();
  const auto bytes = DiskFiles().ReadAll(m3uPath);
  if (!bytes) return;
  const std::string text(bytes->begin(), bytes->end());
  const auto slash = m3uPath.find_last_of("/\\");
  entries_ = PlaylistEntries(text, slash == std::string::npos ? "." : m3uPath.substr(0, slash));
  nextEntry_ = 0;
  gMusicOwner.store(this);
  Mix_HookMusicFinished(&AudioHook::MusicFinished);
  musicThread_ = std::thread([this] { RunPlaylist(); });
}

void Audio::RunPlaylist() {
  if (!StartNextEntry()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || entryFinished_; });
    if (stopping_) return;
    entryFinished_ = false;
    lock.unlock();
    const bool playing = StartNextEntry();
    lock.lock();
    if (!playing) return;
  }
}

bool Audio::StartNextEntry() {
  if (music_) {
    Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  while (nextEntry_ < entries_.size()) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return false;
    }
    const std::string& path = entries_[nextEntry_++];
    // Only a regular file is music: opening a pipe or a device would block this thread, and the
    // program's end waits for it.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) continue;
    music_ = Mix_LoadMUS(path.c_str());
    if (music_ && Mix_PlayMusic(music_, 1) == 0) return true;
    if (music_) Mix_FreeMusic(music_);
    music_ = nullptr;
  }
  return false;
}

}  // namespace lv
