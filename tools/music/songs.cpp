// The five pieces of the game's playlist, in playing order: about fourteen minutes in all, enough
// for a run through the campaign (the playlist plays once).
#include "compose.h"

namespace lv::music {

namespace {

constexpr unsigned kCalm = kPadPart | kArpPart;
constexpr unsigned kGroove = kBassPart | kPadPart | kBeat;
constexpr unsigned kVerse = kBassPart | kPadPart | kLeadA | kFullBeat;
constexpr unsigned kChorus = kBassPart | kPadPart | kArpPart | kLeadB | kFullBeat;

}  // namespace

const std::vector<Song>& Songs() {
  static const std::vector<Song> songs = {
      {"01-scramble.ogg", 132, 57, Mode::kMinor, {0, 5, 2, 6}, 0,
       {{8, kCalm}, {8, kGroove | kArpPart}, {16, kVerse}, {16, kChorus}, {8, kCalm | kBassPart},
        {16, kVerse}, {16, kChorus}, {8, kCalm | kBassPart}},
       0x5C4A3B1u},
      {"02-low-clouds.ogg", 96, 50, Mode::kDorian, {0, 3, 0, 6}, 2,
       {{4, kPadPart}, {8, kCalm}, {16, kBassPart | kPadPart | kLeadA | kBeat},
        {16, kBassPart | kPadPart | kArpPart | kLeadB | kBeat}, {8, kCalm},
        {16, kBassPart | kPadPart | kLeadA | kBeat}, {8, kCalm}},
       0xC10D5u},
      {"03-flak.ogg", 148, 52, Mode::kPhrygian, {0, 1, 0, 6}, 0,
       {{8, kBassPart | kBeat}, {16, kVerse}, {16, kChorus}, {8, kCalm | kBeat}, {16, kVerse},
        {16, kChorus}, {4, kCalm}},
       0xF1A4u},
      {"04-tailwind.ogg", 120, 48, Mode::kHarmonicMinor, {0, 3, 5, 4}, 1,
       {{8, kCalm}, {16, kVerse}, {16, kChorus}, {8, kGroove}, {16, kVerse}, {16, kChorus},
        {8, kCalm | kBassPart}},
       0x7A11u},
      {"05-last-stand.ogg", 138, 54, Mode::kMinor, {5, 6, 0, 0}, 1,
       {{8, kGroove}, {16, kVerse}, {16, kChorus}, {8, kCalm}, {16, kVerse}, {16, kChorus},
        {8, kGroove | kArpPart}},
       0x1A57u},
  };
  return songs;
}

}  // namespace lv::music
