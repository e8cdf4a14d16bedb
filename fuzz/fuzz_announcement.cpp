// Datagrams from many senders over time, as the join dialog hears them: read without a fault, and
// the list stays within its bounds with only well-formed names in it. Each datagram is a byte that
// picks the sender, a byte of milliseconds since the last one (times 16), a length byte and its bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "net/announcement.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  lv::LanGameList list;
  std::int64_t now = 0;
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::string sender = "198.51.100." + std::to_string(data[at] % 100);
    now += std::int64_t{data[at + 1]} * 16;
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::string_view datagram(reinterpret_cast<const char*>(data + at + 3), length);
    at += 3 + length;
    const bool read = lv::ReadAnnouncement(datagram).has_value();
    const bool changed = list.Heard(sender, datagram, now);
    if (changed && !read) std::abort();
    list.Forget(now);
  }
  if (list.Games().size() > lv::LanGameList::kMaxGames) std::abort();
  for (const auto& game : list.Games()) {
    if (!lv::ReadAnnouncement("LONEVECTOR 1 1 " + game.name)) std::abort();  // no control character
  }
  return 0;
}
