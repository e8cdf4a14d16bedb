// A pasted invitation or answer code: read without a fault, and a code that reads well is written
// back to one that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "net/internet_code.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::int64_t now = lv::kCodeEpochSeconds;
  for (const auto kind : {lv::InternetCode::Kind::Invitation, lv::InternetCode::Kind::Answer}) {
    const lv::CodeReading read = lv::ReadInternetCode(text, now, kind);
    if (read.problem != lv::CodeProblem::None) continue;
    const std::string again = lv::WriteInternetCode(read.code);
    if (again.size() > lv::kMaxCodeChars) std::abort();
    const lv::CodeReading reread = lv::ReadInternetCode(again, now, kind);
    if (reread.problem != lv::CodeProblem::None || !(reread.code == read.code)) std::abort();
  }
  return 0;
}
