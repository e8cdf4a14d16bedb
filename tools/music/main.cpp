// lonevector-music: renders the game's music.
//   lonevector-music list             the file names of the playlist, in playing order
//   lonevector-music render N OUT.wav piece N (from 1) as 44100 Hz 16-bit stereo WAV
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "compose.h"

namespace {

void WriteLe(std::ofstream& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const lv::music::Stereo& sound) {
  std::ofstream out(path, std::ios::binary);
  const auto dataBytes = static_cast<std::uint32_t>(sound.Frames() * 4);
  out << "RIFF";
  WriteLe(out, 36 + dataBytes, 4);
  out << "WAVEfmt ";
  WriteLe(out, 16, 4);
  WriteLe(out, 1, 2);
  WriteLe(out, 2, 2);
  WriteLe(out, lv::music::kRate, 4);
  WriteLe(out, lv::music::kRate * 4, 4);
  WriteLe(out, 4, 2);
  WriteLe(out, 16, 2);
  out << "data";
  WriteLe(out, dataBytes, 4);
  for (std::size_t i = 0; i < sound.Frames(); ++i) {
    for (float v : {sound.left[i], sound.right[i]}) {
      const long sample = std::lround(std::fmax(-1.0f, std::fmin(1.0f, v)) * 32767);
      WriteLe(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)), 2);
    }
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const auto& songs = lv::music::Songs();
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "list" && argc == 2) {
    for (const auto& song : songs) std::cout << song.file << '\n';
    return 0;
  }
  if (command == "render" && argc == 4) {
    const int number = std::atoi(argv[2]);
    if (number < 1 || number > static_cast<int>(songs.size())) {
      std::cerr << "lonevector-music: no piece " << argv[2] << '\n';
      return 1;
    }
    const auto composition = lv::music::Compose(songs[number - 1]);
    // A peak of 0.8 of full scale; the game's player halves it again.
    const auto sound =
        lv::music::Render(composition.notes, composition.seconds, composition.beatSeconds, 0.8f);
    if (!WriteWav(argv[3], sound)) {
      std::cerr << "lonevector-music: cannot write " << argv[3] << '\n';
      return 1;
    }
    return 0;
  }
  std::cerr << "usage: lonevector-music list | render N OUT.wav\n";
  return 2;
}
