#include "title/update_reply.h"

#include "base/numbers.h"

namespace lv {
namespace {

constexpr std::string_view kVersionKey = "version:";
constexpr std::string_view kNewsKey = "news:";

}  // namespace

UpdateArrival ReadUpdateArrival(std::string_view arrival, int buildNumber) {
  UpdateArrival result;
  if (arrival.starts_with(kVersionKey)) {
    // A comparison of doubles: 7.5 is newer than 6; no number after the keyword reads 0.
    result.askToDownload = ReadNumber(arrival, kVersionKey.size() + 1) > buildNumber;
  }
  // Whether or not the first line was a version line, the news is looked for after the first line
  // feed, or at the very start when there is none.
  std::string_view rest = arrival;
  if (const std::size_t lineFeed = arrival.find('\n'); lineFeed != std::string_view::npos) {
    rest = arrival.substr(lineFeed + 1);
  }
  if (rest.starts_with(kNewsKey)) {
    rest.remove_prefix(kNewsKey.size());
    result.news = std::string(kNewsKey) + "\r\n" + std::string(rest);
  }
  return result;
}

}  // namespace lv
