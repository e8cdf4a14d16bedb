// The scenario reader's JSON: what it refuses beyond the grammar, and where it says a fault is.

#include <gtest/gtest.h>

#include <string>

#include "json.h"

namespace lv::sim {
namespace {

void ExpectFault(const std::string& document, const std::string& messagePart) {
  try {
    ParseJson(document);
    ADD_FAILURE() << "accepted " << document << ", expected a fault with: " << messagePart;
  } catch (const JsonError& error) {
    EXPECT_NE(std::string(error.what()).find(messagePart), std::string::npos)
        << document << " gave: " << error.what() << ", expected: " << messagePart;
  }
}

TEST(JsonReader, KeepsWholeNumbersWhole) {
  const Json big = ParseJson("[18446744073709551615, -9223372036854775808, 2.0, 1e3]");
  EXPECT_TRUE(big[0].is_number_unsigned());
  EXPECT_EQ(big[0].get<std::uint64_t>(), 18446744073709551615ULL);
  EXPECT_EQ(big[1].get<std::int64_t>(), INT64_MIN);
  EXPECT_TRUE(big[2].is_number_float());  // a whole number is written without a fraction
  EXPECT_TRUE(big[3].is_number_float());
}

TEST(JsonReader, FaultsNameTheirPlace) {
  ExpectFault("", "line 1, column 1: ");
  ExpectFault("{", "line 1, column 2: ");
  ExpectFault("{\n  \"a\": 1,\n  \"a\": 2}", "line 3, column 3: member \"a\" appears twice");
  ExpectFault(R"({"a\"b": 1, "a\"b": 2})", "line 1, column 13: member \"a\"b\" appears twice");
  ExpectFault(R"({"a": {"b": 1, "b": 1}, "b": 2})", "line 1, column 16: member \"b\" appears twice");
  ExpectFault("[1,\n 2 3]", "line 2, column 4: ");
  ExpectFault("{\"a\" 1}", "line 1, column 6: ");
  ExpectFault("01", "line 1, column 2: ");
  ExpectFault("\"a\nb\"", "line 1, column 3: ");
  ExpectFault("\"\xff\"", "line 1, column 2: ");
  ExpectFault(R"("\ud83d")", "line 1, column 8: ");  // the closing quote where the pair's second half belongs
  ExpectFault("1e400", "number overflow");  // too large for a double: a fault, not infinity
  ExpectFault(std::string(64, '[') + "{\"a\": []}", "line 1, column 71: nested too deeply");
  EXPECT_NO_THROW(ParseJson(std::string(65, '[') + std::string(65, ']')));
  ExpectFault(std::string("{}\0{", 4), "line 1, column 3: a NUL byte is not JSON");
}

TEST(JsonReader, FaultsShowOddBytesEscaped) {
  try {
    ParseJson("[\xff]");
    ADD_FAILURE() << "accepted a byte that is no character";
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()).find('\xff'), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find("\\xFF"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace lv::sim
