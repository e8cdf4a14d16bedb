#pragma once
// The game's music: each song is a key, a chord progression, a list of sections, and a seed from
// which its two melodies are drawn. Composing turns a song into notes for the synthesizer.

#include <cstdint>
#include <string>
#include <vector>

#include "synth.h"

namespace lv::music {

enum Part : unsigned {
  kBassPart = 1,
  kPadPart = 2,
  kArpPart = 4,
  kLeadA = 8,      // the song's first melody
  kLeadB = 16,     // its second melody
  kBeat = 32,      // kick and hats
  kFullBeat = 64,  // kick, snare and sixteenth hats
};

struct Section {
  int bars;
  unsigned parts;
};

enum class Mode { kMinor, kDorian, kPhrygian, kHarmonicMinor };

struct Song {
  std::string file;  // name in the music folder
  double bpm;
  int root;  // MIDI pitch of the key's tonic, pad register
  Mode mode;
  std::vector<int> chords;  // scale degree of each bar's chord (0 = tonic), repeated
  int bassPattern;          // 0 driving eighths, 1 syncopated, 2 calm halves
  std::vector<Section> sections;
  std::uint32_t seed;
};

const std::vector<Song>& Songs();

struct Composition {
  std::vector<Note> notes;
  double seconds;
  double beatSeconds;
};

Composition Compose(const Song& song);

}  // namespace lv::music
