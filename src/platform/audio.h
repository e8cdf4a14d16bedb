#pragma once
// Sound output on SDL2_mixer: one effects channel and the background music player.
// Neither ever shows a message; on a machine with no sound device both stay silent.

#include <memory>
#include <string>

#include "game/services.h"

namespace lv {

class Audio : public AudioOut {
 public:
  // Opens the audio device (falling back to SDL's dummy driver when there is none).
  static std::unique_ptr<Audio> Open();
  ~Audio() override;

  // Starts a WAV file on the effects channel, stopping whatever it still plays; returns at once.
  void PlayAsync(const std::string& path) override;
  // Plays an M3U playlist once, entry after entry, at volume 50 of 100, skipping what cannot play.
  void StartPlaylist(const std::string& m3uPath);

 private:
  Audio() = default;
};

}  // namespace lv
