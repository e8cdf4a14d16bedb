// lonevector-music: renders the game's music.
//   lonevector-music list             the file names of the playlist, in playing order
//   lonevector-music render N OUT.wav piece N (from 1) as 44100 Hz 16-bit stereo WAV
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "cli/cli.h"
#include "compose.h"

namespace {

constexpr char kUsage[] = "usage: lonevector-music list | render N OUT.wav\n";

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
  CLI::App app("lonevector-music", "lonevector-music");
  app.set_help_flag("-h,--help")->disable_flag_override();
  // At most one command here; none is refused after parsing, so that a word that is no command is
  // named as such rather than as a missing command.
  app.require_subcommand(0, 1);
  CLI::App* list = app.add_subcommand("list");
  CLI::App* render = app.add_subcommand("render");
  int number = 0;
  std::string outPath;
  render->add_option("N", number)->required()->check(CLI::Range(1, static_cast<int>(songs.size())));
  render->add_option("OUT", outPath)->required();
  try {
    app.parse(std::max(argc, 1), argv);  // argv[0] is not read: the name is given above
    if (app.get_subcommands().empty()) throw CLI::RequiredError::Subcommand(1);
  } catch (const CLI::CallForHelp&) {
    std::cout << kUsage;
    return 0;
  } catch (const CLI::ParseError& error) {
    std::cerr << "lonevector-music: " << lv::cli::Refusal(app, error, argc, argv) << '\n' << kUsage;
    return 2;
  }
  if (list->parsed()) {
    for (const auto& song : songs) std::cout << song.file << '\n';
    return 0;
  }
  const auto composition = lv::music::Compose(songs[number - 1]);
  // A peak of 0.8 of full scale; the game's player halves it again.
  const auto sound = lv::music::Render(composition.notes, composition.seconds, composition.beatSeconds, 0.8f);
  if (!WriteWav(outPath, sound)) {
    std::cerr << "lonevector-music: cannot write " << outPath << '\n';
    return 1;
  }
  return 0;
}
