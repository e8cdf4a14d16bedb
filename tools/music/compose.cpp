#include "compose.h"

#include <algorithm>
#include <array>

namespace lv::music {

namespace {

constexpr int kStepsPerBar = 16;  // sixteenth notes

// A melody as steps of one bar pair: each onset holds a scale degree counted from the bar's chord
// root, so the same melody follows every chord of the progression.
struct MelodyNote {
  int step;    // 0..31
  int length;  // in steps
  int degree;
};
using Melody = std::vector<MelodyNote>;

std::array<int, 7> Intervals(Mode mode) {
  switch (mode) {
    case Mode::kMinor:
      return {0, 2, 3, 5, 7, 8, 10};
    case Mode::kDorian:
      return {0, 2, 3, 5, 7, 9, 10};
    case Mode::kPhrygian:
      return {0, 1, 3, 5, 7, 8, 10};
    case Mode::kHarmonicMinor:
      return {0, 2, 3, 5, 7, 8, 11};
  }
  return {0, 2, 3, 5, 7, 8, 10};
}

int Pitch(const Song& song, int degree) {
  const auto intervals = Intervals(song.mode);
  const int octave = (degree >= 0 ? degree : degree - 6) / 7;
  return song.root + 12 * octave + intervals[degree - 7 * octave];
}

class Dice {
 public:
  explicit Dice(std::uint32_t seed) : noise_(seed) {}
  double Roll() { return (noise_.Next() + 1) / 2; }  // 0..1
  int Pick(int n) { return std::min(n - 1, static_cast<int>(Roll() * n)); }

 private:
  Noise noise_;
};

// Chord tones on the strong steps, scale steps between them, a long note to close.
Melody DrawMelody(Dice& dice) {
  Melody melody;
  int degree = 2 * dice.Pick(3);
  for (int step = 0; step < 28;) {
    const bool strong = step % 4 == 0;
    const int chordTones[] = {0, 2, 4, 7};
    if (strong && dice.Roll() < 0.6) {
      degree = chordTones[dice.Pick(4)];
    } else {
      degree = std::clamp(degree + (dice.Roll() < 0.5 ? -1 : 1) * (1 + dice.Pick(2)), -2, 9);
    }
    const int lengths[] = {1, 2, 2, 3, 4, 6};
    int length = lengths[dice.Pick(6)];
    if (step % 2 == 1) length = 1;
    melody.push_back({step, std::min(length, 28 - step), degree});
    step += length + (dice.Roll() < 0.2 ? 2 : 0);
  }
  melody.push_back({28, 4, dice.Roll() < 0.5 ? 0 : 4});
  return melody;
}

// The second half of a phrase answers the first: the last bar is drawn anew and ends on the root.
Melody Answer(const Melody& call, Dice& dice) {
  Melody answer;
  for (const MelodyNote& n : call) {
    if (n.step < 16) answer.push_back(n);
  }
  Melody tail = DrawMelody(dice);
  for (MelodyNote n : tail) {
    if (n.step >= 16) answer.push_back(n);
  }
  answer.back().degree = 0;
  return answer;
}

struct Composer {
  const Song& song;
  Dice dice;
  double stepSeconds;
  std::vector<Note> notes;

  double Time(int bar, int step) const { return (bar * kStepsPerBar + step) * stepSeconds; }
  double Human() { return 0.9 + 0.1 * dice.Roll(); }
  void Add(Voice voice, int bar, int step, double steps, int pitch, double velocity, double pan) {
    notes.push_back({voice, Time(bar, step), steps * stepSeconds, pitch, velocity * Human(), pan});
  }

  void Bass(int bar, int chord, bool lastBar) {
    int low = chord >= 5 ? chord - 7 : chord;
    const int root = Pitch(song, low) - 24;
    const int fifth = Pitch(song, low + 4) - 24;
    switch (song.bassPattern) {
      case 0:
        for (int step = 0; step < 16; step += 2)
          Add(Voice::kBass, bar, step, 1.6, step % 4 == 2 ? root + 12 : root, 0.8, 0);
        break;
      case 1: {
        const std::pair<int, int> hits[] = {{0, 3}, {3, 2}, {6, 2}, {8, 2}, {11, 2}, {14, 2}};
        for (const auto& [step, length] : hits)
          Add(Voice::kBass, bar, step, length, step == 8 ? fifth : root, 0.8, 0);
        break;
      }
      default:
        Add(Voice::kBass, bar, 0, 7.5, root, 0.75, 0);
        Add(Voice::kBass, bar, 8, lastBar ? 7.5 : 5.5, fifth, 0.6, 0);
        if (!lastBar) Add(Voice::kBass, bar, 14, 1.8, root, 0.5, 0);
    }
  }

  void Pad(int bar, int chord) {
    for (int tone = 0; tone < 3; ++tone) {
      int pitch = Pitch(song, chord + 2 * tone);
      while (pitch >= song.root + 10) pitch -= 12;
      Add(Voice::kPad, bar, 0, 15.8, pitch, 0.45, -0.5 + 0.5 * tone);
    }
  }

  void Arp(int bar, int chord) {
    const int shape[] = {0, 2, 4, 7, 9, 7, 4, 2};
    for (int step = 0; step < 16; ++step) {
      Add(Voice::kArp, bar, step, 0.8, Pitch(song, chord + shape[step % 8]) + 12, step % 4 == 0 ? 0.45 : 0.32,
          step % 2 ? 0.45 : -0.45);
    }
  }

  void Lead(int bar, int chord, const Melody& melody, int half) {
    for (const MelodyNote& n : melody) {
      if (n.step / 16 != half) continue;
      const double velocity = n.step % 4 == 0 ? 0.7 : 0.55;
      Add(Voice::kLead, bar, n.step % 16, n.length - 0.3, Pitch(song, chord + n.degree) + 12, velocity, 0.1);
    }
  }

  void Drums(int bar, unsigned parts, bool fill) {
    const bool full = parts & kFullBeat;
    for (int step = 0; step < 16; ++step) {
      if (fill && full && step >= 12) {
        Add(Voice::kSnare, bar, step, 0.5, 0, 0.4 + 0.1 * (step - 12), 0.1);
        continue;
      }
      const bool kick = step % 8 == 0 || (full && (step == 10 || (song.bpm < 140 && step == 7)));
      if (kick) Add(Voice::kKick, bar, step, 0.5, 0, 0.9, 0);
      if (full && step % 8 == 4) Add(Voice::kSnare, bar, step, 0.5, 0, 0.7, 0.1);
      if (full || step % 2 == 0) {
        const Voice hat = step == 14 ? Voice::kOpenHat : Voice::kHat;
        Add(hat, bar, step, 0.5, 0, step % 4 == 2 ? 0.5 : 0.3, 0.3);
      }
    }
  }
};

}  // namespace

Composition Compose(const Song& song) {
  const double beatSeconds = 60.0 / song.bpm;
  Composer c{song, Dice(song.seed), beatSeconds / 4, {}};
  const Melody meloA = DrawMelody(c.dice);
  const Melody answerA = Answer(meloA, c.dice);
  const Melody meloB = DrawMelody(c.dice);
  const Melody answerB = Answer(meloB, c.dice);

  int bar = 0;
  for (std::size_t s = 0; s < song.sections.size(); ++s) {
    const Section& section = song.sections[s];
    const bool changes = s + 1 == song.sections.size() || song.sections[s + 1].parts != section.parts;
    for (int i = 0; i < section.bars; ++i, ++bar) {
      const int chord = song.chords[bar % song.chords.size()];
      const bool lastBar = i == section.bars - 1;
      // Phrases of four bars: call, call, then the answer that closes the phrase.
      const int phraseBar = i % 4;
      const Melody& melody =
          (section.parts & kLeadB) ? (phraseBar < 2 ? meloB : answerB) : (phraseBar < 2 ? meloA : answerA);
      if (section.parts & kBassPart) c.Bass(bar, chord, s + 1 == song.sections.size() && lastBar);
      if (section.parts & kPadPart) c.Pad(bar, chord);
      if (section.parts & kArpPart) c.Arp(bar, chord);
      if (section.parts & (kLeadA | kLeadB)) c.Lead(bar, chord, melody, phraseBar % 2);
      if (section.parts & (kBeat | kFullBeat)) c.Drums(bar, section.parts, lastBar && changes);
    }
  }
  // The song closes on its tonic chord, left to ring.
  c.Pad(bar, 0);
  c.Add(Voice::kBass, bar, 0, 12, Pitch(song, 0) - 24, 0.7, 0);
  c.Add(Voice::kKick, bar, 0, 0.5, 0, 0.9, 0);
  return {std::move(c.notes), c.Time(bar, 0) + 5.0, beatSeconds};
}

}  // namespace lv::music
