// Any bytes as one arrival of the update server's reply: read without a fault, and what comes out
// is only ever taken from what came in.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "title/update_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view arrival(reinterpret_cast<const char*>(data), size);
  const lv::UpdateArrival read = lv::ReadUpdateArrival(arrival, 6);
  if (read.askToDownload && !arrival.starts_with("version:")) std::abort();
  if (read.news) {
    // "news:", CR, LF and the rest of the arrival after its keyword.
    const std::string_view news = *read.news;
    if (!news.starts_with("news:\r\n") || !arrival.ends_with(news.substr(7)) || news.size() > size + 2) {
      std::abort();
    }
  }
  return 0;
}
