// The five pieces of the game's playlist, in playing order: about fourteen minutes in all, enough
// for a run through the campaign (the playlist plays once).
#include "compose.h"

namespace lv::music {

namespace {

constexpr unsigned kCalm = kPadPart | kArpPart;
constexpr unsigned kGroove = kBassPart | kPadPart | kBeat;
constexpr unsigned kVerse = kBassPart | kPadPart | kLeadA | kFullBeat;
constexpr unsigned kChorus = kBassPart | kPadPart | kArpPart | kLeadB | kFullBeat;
constexpr unsigned kSoftVerse = kBassPart | kPadPart | kLeadA | kBeat;
constexpr unsigned kSoftChorus = kBassPart | kPadPart | kArpPart | kLeadB | kBeat;

}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {.file = "01-scramble.ogg",
       .bpm = 132,
       .root = 57,  // A minor
       .mode = Mode::kMinor,
       .chords = {0, 5, 2, 6},
       .bassPattern = 0,
       .sections = {{8, kCalm},
                    {8, kGroove | kArpPart},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kCalm | kBassPart},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kCalm | kBassPart}},
       .seed = 0x5C4A3B1u},
      {.file = "02-low-clouds.ogg",
       .bpm = 96,
       .root = 50,  // D dorian
       .mode = Mode::kDorian,
       .chords = {0, 3, 0, 6},
       .bassPattern = 2,
       .sections = {{4, kPadPart},
                    {8, kCalm},
                    {16, kSoftVerse},
                    {16, kSoftChorus},
                    {8, kCalm},
                    {16, kSoftVerse},
                    {8, kCalm}},
       .seed = 0xC10D5u},
      {.file = "03-flak.ogg",
       .bpm = 148,
       .root = 52,  // E phrygian
       .mode = Mode::kPhrygian,
       .chords = {0, 1, 0, 6},
       .bassPattern = 0,
       .sections = {{8, kBassPart | kBeat},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kCalm | kBeat},
                    {16, kVerse},
                    {16, kChorus},
                    {4, kCalm}},
       .seed = 0xF1A4u},
      {.file = "04-tailwind.ogg",
       .bpm = 120,
       .root = 48,  // C harmonic minor
       .mode = Mode::kHarmonicMinor,
       .chords = {0, 3, 5, 4},
       .bassPattern = 1,
       .sections = {{8, kCalm},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kGroove},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kCalm | kBassPart}},
       .seed = 0x7A11u},
      {.file = "05-last-stand.ogg",
       .bpm = 138,
       .root = 54,  // F sharp minor
       .mode = Mode::kMinor,
       .chords = {5, 6, 0, 0},
       .bassPattern = 1,
       .sections = {{8, kGroove},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kCalm},
                    {16, kVerse},
                    {16, kChorus},
                    {8, kGroove | kArpPart}},
       .seed = 0x1A57u},
  };
  return songs;
}

}  // namespace lv::music
