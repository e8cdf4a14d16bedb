#pragma once
// Sound output on SDL2_mixer: one effects channel and the background music player.
// Neither ever shows a message; on a machine with no sound device both stay silent.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "game/services.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace lv {

struct AudioHook;

class Audio : public AudioOut {
 public:
  // Opens the audio device (falling back to SDL's dummy driver when there is none).
  static std::unique_ptr<Audio> Open();
  ~Audio() override;
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Starts a WAV file on the effects channel, stopping whatever it still plays; returns at once.
  void PlayAsync(const std::string& path) override;
  // Plays an M3U playlist once, entry after entry, skipping what cannot play.
  void StartPlaylist(const std::string& m3uPath);

  // Volumes from 0 to 100 of the mixer's full level, applied at once, also to what plays now: the
  // battle's shouts, the radio (IsRadioSound) and the music. The default is 100, 100 and 50.
  void SetVolumes(int effects, int radio, int music);
  // Silence without forgetting the volumes (the window lost the focus).
  void SetMuted(bool muted);
  // The settings box lets the music be heard while its volume is set: the playlist's first piece
  // plays until StopMusicPreview, unless the playlist itself already plays.
  void PreviewMusic(const std::string& m3uPath);
  void StopMusicPreview();

 private:
  friend struct AudioHook;
  Audio() = default;
  // The music thread: starts each entry in turn when the one before has finished.
  void RunPlaylist();
  // Starts the next entry that plays; false when none is left. Called on the music thread only.
  bool StartNextEntry();

  void ApplyVolumes();

  bool open_ = false;  // a device (real, disk or dummy) is open
  int effectsVolume_ = 100, radioVolume_ = 100, musicVolume_ = 50;
  bool muted_ = false;
  bool effectIsRadio_ = false;    // what the effects channel plays now
  Mix_Music* preview_ = nullptr;  // the settings box's music, on the UI thread
  // Every effect loaded so far, by path, owned: the game's few dozen recordings come to about
  // 22 MB decoded, and loading a long radio line again would cost the UI thread up to 20 ms.
  std::unordered_map<std::string, Mix_Chunk*> effects_;

  // The playlist, owned by the music thread once it runs.
  std::vector<std::string> entries_;
  std::size_t nextEntry_ = 0;
  Mix_Music* music_ = nullptr;

  // SDL_mixer calls the finished hook on its mixing thread, where no Mix_ call may be made: it
  // only raises this flag and wakes the music thread.
  std::mutex mutex_;
  std::condition_variable wake_;
  bool entryFinished_ = false;
  bool stopping_ = false;
  std::thread musicThread_;
};

}  // namespace lv
