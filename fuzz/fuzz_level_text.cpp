// Any text through the level tool's compiler, and any bytes through the data file check. What
// compiles without errors, and what the check reads back, must dump to text that compiles to the
// same file again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "levels/datafile_check.h"
#include "levels/datafile_writer.h"
#include "levels/level_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  const lv::CheckedFile checked = lv::CheckDataFile(bytes);
  for (const auto& finding : checked.findings) (void)lv::FindingText(finding);
  // What the check reads back dumps to text that compiles to the same content.
  const lv::CompiledText dumped = lv::CompileLevelText(lv::DumpLevelText(checked.content));
  if (!dumped.errors.empty() || lv::WriteDataFile(dumped.content) != lv::WriteDataFile(checked.content)) {
    std::abort();
  }

  const lv::CompiledText compiled =
      lv::CompileLevelText(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!compiled.errors.empty()) return 0;
  const std::vector<std::uint8_t> file = lv::WriteDataFile(compiled.content);
  const lv::CompiledText again = lv::CompileLevelText(lv::DumpLevelText(compiled.content));
  if (!again.errors.empty() || lv::WriteDataFile(again.content) != file) std::abort();
  return 0;
}
