#include "synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lv::music {

namespace {

constexpr double kPi = 3.14159265358979323846;

double Hz(double pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12); }

// Band-limited step correction for saw and square waves (t: phase 0..1, dt: phase per sample).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double Saw(double phase, double dt) { return 2 * phase - 1 - PolyBlep(phase, dt); }

double Pulse(double phase, double dt, double width) {
  double shifted = phase + (1 - width);
  shifted -= std::floor(shifted);
  return (phase < width ? 1 : -1) + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
}

// Two-pole state-variable low-pass.
struct LowPass {
  double low = 0, band = 0;
  double Run(double in, double cutoffHz, double resonance) {
    // 2 sin(pi fc / rate), taken as its argument: within 5 % up to the clamp, and much cheaper.
    const double f = 2 * kPi * std::min(cutoffHz, kRate / 6.0) / kRate;
    low += f * band;
    const double high = in - low - resonance * band;
    band += f * high;
    return low;
  }
};

// Attack, decay to sustain while held, then release; amplitude 0..1.
double Envelope(double t, double held, double attack, double decay, double sustain, double release) {
  auto level = [&](double at) {
    if (at < attack) return at / attack;
    return sustain + (1 - sustain) * std::exp(-(at - attack) / decay);
  };
  if (t < held) return level(t);
  return level(held) * std::exp(-(t - held) / release);
}

struct Patch {
  double tail;  // seconds rendered after the key is released
  double send;  // share sent to the delay and reverb
};

Patch PatchOf(Voice voice) {
  switch (voice) {
    case Voice::kBass:
      return {0.15, 0.05};
    case Voice::kPad:
      return {1.2, 0.45};
    case Voice::kLead:
      return {0.4, 0.4};
    case Voice::kArp:
      return {0.3, 0.5};
    case Voice::kKick:
      return {0.45, 0.0};
    case Voice::kSnare:
      return {0.3, 0.2};
    case Voice::kHat:
      return {0.08, 0.1};
    case Voice::kOpenHat:
      return {0.35, 0.15};
  }
  return {0.2, 0};
}

// What a note keeps from one sample to the next.
struct NoteState {
  double hz = 0;  // the note's frequency, worked out once
  double phase[3] = {0, 0, 0};
  LowPass filter;
  LowPass filter2;
  Noise noise{0x9e3779b9u};
};

// One sample of a note `t` seconds after its start.
double Sample(const Note& n, double t, NoteState& s) {
  const double f = s.hz;
  switch (n.voice) {
    case Voice::kBass: {
      const double dt = f / kRate;
      s.phase[0] += dt;
      s.phase[0] -= std::floor(s.phase[0]);
      const double env = Envelope(t, n.length, 0.005, 0.25, 0.6, 0.05);
      const double cutoff = 180 + 1400 * std::exp(-t / 0.09) * n.velocity;
      const double tone = s.filter.Run(Saw(s.phase[0], dt), cutoff, 0.6);
      return env * (0.8 * tone + 0.5 * std::sin(2 * kPi * s.phase[0]));
    }
    case Voice::kPad: {
      double sum = 0;
      const double detune[3] = {1.0, 1.0046, 0.9951};
      for (int i = 0; i < 3; ++i) {
        const double dt = f * detune[i] / kRate;
        s.phase[i] += dt;
        s.phase[i] -= std::floor(s.phase[i]);
        sum += Saw(s.phase[i], dt);
      }
      const double env = Envelope(t, n.length, 0.6, 1.0, 0.8, 0.9);
      const double cutoff = 900 + 500 * std::sin(2 * kPi * 0.15 * t);
      return env * 0.3 * s.filter2.Run(s.filter.Run(sum, cutoff, 0.5), cutoff * 1.5, 1.0);
    }
    case Voice::kLead: {
      const double vibrato = t > 0.18 ? 0.004 * std::sin(2 * kPi * 5.5 * t) : 0;
      const double dt = f * (1 + vibrato) / kRate;
      s.phase[0] += dt;
      s.phase[0] -= std::floor(s.phase[0]);
      const double width = 0.3 + 0.15 * std::sin(2 * kPi * 0.7 * t);
      const double env = Envelope(t, n.length, 0.012, 0.3, 0.7, 0.12);
      return env * 0.55 * s.filter.Run(Pulse(s.phase[0], dt, width), 2600 + 1200 * n.velocity, 0.4);
    }
    case Voice::kArp: {
      const double dt = f / kRate;
      s.phase[0] += dt;
      s.phase[0] -= std::floor(s.phase[0]);
      const double env = Envelope(t, n.length, 0.003, 0.09, 0.0, 0.05);
      const double tri = 1 - 4 * std::abs(s.phase[0] - 0.5);
      return env * 0.5 * s.filter.Run(0.6 * tri + 0.4 * Pulse(s.phase[0], dt, 0.5), 3500, 0.3);
    }
    case Voice::kKick: {
      // The pitch falls from about 150 Hz to 45 Hz; phase is integrated in closed form.
      const double sweep = 0.035;
      const double phase = 45 * t + 105 * sweep * (1 - std::exp(-t / sweep));
      const double click = std::exp(-t / 0.004) * 0.3;
      return std::exp(-t / 0.22) * std::sin(2 * kPi * phase) + click;
    }
    case Voice::kSnare: {
      const double body = std::sin(2 * kPi * 185 * t) * std::exp(-t / 0.05);
      const double rattle = s.filter.Run(s.noise.Next(), 5000, 0.7) * std::exp(-t / 0.11);
      return 0.5 * body + 0.8 * rattle;
    }
    case Voice::kHat:
    case Voice::kOpenHat: {
      const double decay = n.voice == Voice::kHat ? 0.025 : 0.16;
      const double noise = s.noise.Next();
      const double high = noise - s.filter.Run(noise, 7000, 0.8);
      return 0.35 * high * std::exp(-t / decay);
    }
  }
  return 0;
}

// Feedback delay at a dotted eighth, crossing between the sides.
void Delay(Stereo& bus, std::size_t delayFrames, float feedback) {
  for (std::size_t i = delayFrames; i < bus.Frames(); ++i) {
    const float l = bus.left[i - delayFrames], r = bus.right[i - delayFrames];
    bus.left[i] += feedback * r;
    bus.right[i] += feedback * l;
  }
}

// A small Schroeder reverb: four combs in parallel, two all-passes in series, per side.
void Reverb(const std::vector<float>& in, std::vector<float>& out, int spread) {
  const std::array<int, 4> combs = {1557 + spread, 1617 + spread, 1491 + spread, 1422 + spread};
  std::vector<float> sum(in.size(), 0.0f);
  for (int length : combs) {
    std::vector<float> line(length, 0.0f);
    float damp = 0;
    for (std::size_t i = 0, at = 0; i < in.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      const float delayed = line[at];
      damp = 0.75f * delayed + 0.25f * damp;
      line[at] = in[i] + 0.8f * damp;
      sum[i] += delayed;
    }
  }
  for (int length : {556 + spread, 441 + spread}) {
    std::vector<float> line(length, 0.0f);
    for (std::size_t i = 0, at = 0; i < sum.size(); ++i, at = at + 1 == line.size() ? 0 : at + 1) {
      const float delayed = line[at];
      const float x = sum[i];
      line[at] = x + 0.5f * delayed;
      sum[i] = delayed - 0.5f * x;
    }
  }
  for (std::size_t i = 0; i < in.size(); ++i) out[i] += 0.12f * sum[i];
}

}  // namespace

float Noise::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

Stereo Render(const std::vector<Note>& notes, double seconds, double beatSeconds, float peak) {
  const auto frames = static_cast<std::size_t>(seconds * kRate);
  Stereo dry(frames), send(frames);
  for (const Note& n : notes) {
    const Patch patch = PatchOf(n.voice);
    const auto first = static_cast<std::size_t>(n.start * kRate);
    const auto count = static_cast<std::size_t>((n.length + patch.tail) * kRate);
    const double gainL = n.velocity * std::sqrt((1 - n.pan) / 2);
    const double gainR = n.velocity * std::sqrt((1 + n.pan) / 2);
    NoteState state;
    state.hz = Hz(n.pitch);
    for (std::size_t i = 0; i < count && first + i < frames; ++i) {
      const double v = Sample(n, static_cast<double>(i) / kRate, state);
      dry.left[first + i] += static_cast<float>(v * gainL * (1 - patch.send));
      dry.right[first + i] += static_cast<float>(v * gainR * (1 - patch.send));
      send.left[first + i] += static_cast<float>(v * gainL * patch.send);
      send.right[first + i] += static_cast<float>(v * gainR * patch.send);
    }
  }
  Delay(send, static_cast<std::size_t>(0.75 * beatSeconds * kRate), 0.35f);
  for (std::size_t i = 0; i < frames; ++i) {
    dry.left[i] += send.left[i];
    dry.right[i] += send.right[i];
  }
  Reverb(send.left, dry.left, 0);
  Reverb(send.right, dry.right, 23);

  float loudest = 1e-6f;
  for (std::size_t i = 0; i < frames; ++i)
    loudest = std::max({loudest, std::abs(dry.left[i]), std::abs(dry.right[i])});
  const float gain = peak / loudest;
  for (std::size_t i = 0; i < frames; ++i) {
    dry.left[i] *= gain;
    dry.right[i] *= gain;
  }
  return dry;
}

}  // namespace lv::music
