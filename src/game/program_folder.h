#pragma once
// Where the game's content (arcade.dat, art/, sound/, music/) lies. In a build folder it lies
// beside the executable; an installed game keeps it in its data folder, found from the
// executable's own place so that a moved installation still works. The working directory never
// counts.

#include <string>

namespace lv {

// The folder of the running executable with symbolic links resolved; from argv0 when the system
// cannot tell.
std::string ExecutableFolder(const char* argv0);

// The installed data folder when it lies where the installation puts it relative to
// `executableFolder`, otherwise `executableFolder` itself.
std::string FindProgramFolder(const std::string& executableFolder);

// Where the installation puts the data folder, relative to the folder of the programs
// ("../share/games/lonevector").
const char* InstalledDataFolder();

}  // namespace lv
