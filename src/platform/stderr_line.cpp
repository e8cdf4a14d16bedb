#include "platform/stderr_line.h"

#include <algorithm>
#include <iostream>

namespace lv {

void SayOnStderr(std::string_view text) {
  std::size_t start = 0;
  do {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::cerr << "lonevector: " << text.substr(start, end - start) << '\n';
    start = end + 1;
  } while (start < text.size());
  std::cerr.flush();
}

}  // namespace lv
