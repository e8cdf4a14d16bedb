#include "game/program_folder.h"

#include <filesystem>
#include <system_error>

#ifndef LV_DATA_FROM_BIN
#error "LV_DATA_FROM_BIN, the data folder seen from the programs' folder, comes from the build"
#endif

namespace lv {

namespace fs = std::filesystem;

std::string ExecutableFolder(const char* argv0) {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path().string();
  const fs::path named = fs::canonical(argv0 != nullptr ? argv0 : "", error);
  if (!error) return named.parent_path().string();
  return fs::absolute(argv0 != nullptr ? argv0 : "", error).parent_path().string();
}

std::string FindProgramFolder(const std::string& executableFolder) {
  const fs::path installed = (fs::path(executableFolder) / InstalledDataFolder()).lexically_normal();
  std::error_code error;
  if (fs::is_directory(installed, error)) return installed.string();
  return executableFolder;
}

const char* InstalledDataFolder() { return LV_DATA_FROM_BIN; }

}  // namespace lv
