#include "title/update_reply.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace lv {
namespace {

// The running build. A reply asks to download only when its version reads higher than this.
constexpr int kBuild = 6;

struct ReplyCase {
  const char* name;
  std::string arrival;
  bool ask;
  std::optional<std::string> news;
};

// A request to download follows only from a lowercase "version:" on the very first line with a
// number above 6. The news must come after that version line, or be the whole reply, and it is
// returned behind "news:\r\n". A status line before "version:" suppresses both the request and the
// news.
TEST(ReadUpdateArrival, ReadsEveryKindOfReply) {
  const ReplyCase cases[] = {
      {"newer build and news", "version:7\nnews:Hello", true, "news:\r\nHello"},
      {"same build, CR LF line end", "version:6\r\nnews:Hi", false, "news:\r\nHi"},
      {"fractional build", "version:7.5\nnews:x", true, "news:\r\nx"},
      {"blank after the colon", "version: 7", true, std::nullopt},
      {"capital V", "Version:7", false, std::nullopt},
      {"no number reads 0", "version:\n", false, std::nullopt},
      {"news alone", "news:Hello", false, "news:\r\nHello"},
      {"news line cut away by its own line feed", "news:Hello\n", false, std::nullopt},
      {"news before version", "news:Hello\nversion:7", false, std::nullopt},
      {"news over several lines", "version:7\nnews:A\nB", true, "news:\r\nA\nB"},
      // Beyond the table: what a reply can hold besides.
      {"empty arrival", "", false, std::nullopt},
      {"older build", "version:5\nnews:", false, "news:\r\n"},
      {"negative build", "version:-7", false, std::nullopt},
      {"huge build", "version:" + std::string(400, '9'), true, std::nullopt},
      {"a status line first", "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nversion:7\nnews:x", false,
       std::nullopt},
      {"news keyword in capitals", "version:7\nNEWS:x", true, std::nullopt},
      {"markup kept as it came", "version:1\nnews:<b>hi</b><img src=x>", false,
       "news:\r\n<b>hi</b><img src=x>"},
      {"bytes of every kind", std::string("news:\0\x01\xff", 8), false,
       std::string("news:\r\n\0\x01\xff", 10)},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const UpdateArrival read = ReadUpdateArrival(c.arrival, kBuild);
    EXPECT_EQ(read.askToDownload, c.ask);
    EXPECT_EQ(read.news, c.news);
  }
}

// "GET /arcade_info.txt" is 20 bytes, followed by LF then CR, which makes 22.
TEST(ReadUpdateArrival, TheRequestIsTwentyTwoBytesWithLineFeedBeforeCarriageReturn) {
  EXPECT_EQ(kUpdateRequest.size(), 22u);
  EXPECT_EQ(kUpdateRequest, std::string_view("GET /arcade_info.txt\x0a\x0d"));
}

}  // namespace
}  // namespace lv
