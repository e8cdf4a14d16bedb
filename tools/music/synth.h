#pragma once
// The game's own little synthesizer: notes are rendered one by one into a stereo buffer, then a
// delay and a small reverb are run over the send bus. Times in seconds, pitches as MIDI numbers.

#include <cstdint>
#include <vector>

namespace lv::music {

inline constexpr int kRate = 44100;

enum class Voice { kBass, kPad, kLead, kArp, kKick, kSnare, kHat, kOpenHat };

struct Note {
  Voice voice;
  double start;     // seconds
  double length;    // seconds the key is held
  int pitch;        // MIDI note number (drums ignore it)
  double velocity;  // 0..1
  double pan;       // -1 left .. 1 right
};

struct Stereo {
  std::vector<float> left, right;
  explicit Stereo(std::size_t frames) : left(frames), right(frames) {}
  std::size_t Frames() const { return left.size(); }
};

// xorshift32: the same noise on every build.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
  float Next();  // -1..1

 private:
  std::uint32_t state_;
};

// Renders every note into `dry` (heard as is) and `send` (through delay and reverb), then mixes
// the effects back and limits the result so its peak is `peak`.
Stereo Render(const std::vector<Note>& notes, double seconds, double beatSeconds, float peak);

}  // namespace lv::music
