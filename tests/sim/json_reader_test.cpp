// The scenario reader's JSON: what it accepts, what it refuses, and where it says the fault is.

#include <gtest/gtest.h>

#include <string>

#include "json.h"

namespace lv::sim {
namespace {

void ExpectString(const std::string& document, const std::string& expected) {
  const JsonValue value = ParseJson(document);
  ASSERT_TRUE(value.IsString()) << document;
  EXPECT_EQ(value.Text(), expected) << document;
}

void ExpectFault(const std::string& document, const std::string& messagePart) {
  try {
    ParseJson(document);
    ADD_FAILURE() << "accepted " << document << ", expected a fault with: " << messagePart;
  } catch (const JsonError& error) {
    EXPECT_NE(std::string(error.what()).find(messagePart), std::string::npos)
        << document << " gave: " << error.what() << ", expected: " << messagePart;
  }
}

TEST(JsonReader, StringEscapes) {
  ExpectString(R"("plain")", "plain");
  ExpectString(R"("a\"b\\c\/d")", "a\"b\\c/d");
  ExpectString(R"("\b\f\n\r\t")", "\b\f\n\r\t");
  ExpectString(R"("\u001b")", "\x1b");
  ExpectString(R"("\u00e9")", "\xc3\xa9");
  ExpectString(R"("\u20AC")", "\xe2\x82\xac");
  ExpectString(R"("\ud83d\ude00")", "\xf0\x9f\x98\x80");  // a surrogate pair is one character
}

TEST(JsonReader, NumbersKeepTheirText) {
  const JsonValue big = ParseJson("18446744073709551615");
  EXPECT_EQ(big.AsUint64(), 18446744073709551615ULL);
  EXPECT_FALSE(big.AsInt64().has_value());
  EXPECT_EQ(ParseJson("-9223372036854775808").AsInt64(), INT64_MIN);
  EXPECT_FALSE(ParseJson("18446744073709551616").AsUint64().has_value());
  EXPECT_FALSE(ParseJson("-1").AsUint64().has_value());
  EXPECT_FALSE(ParseJson("2.0").AsInt64().has_value());  // a whole number is written without a fraction
  EXPECT_FALSE(ParseJson("1e3").AsInt64().has_value());
  EXPECT_DOUBLE_EQ(ParseJson("0.25e1").AsDouble(), 2.5);
}

TEST(JsonReader, ObjectsKeepTheirOrder) {
  const JsonValue value = ParseJson(R"( {"b": [1, true, null], "a": {}} )");
  ASSERT_EQ(value.Members().size(), 2u);
  EXPECT_EQ(value.Members()[0].first, "b");
  EXPECT_EQ(value.Members()[1].first, "a");
  ASSERT_NE(value.Find("b"), nullptr);
  EXPECT_EQ(value.Find("b")->Items().size(), 3u);
  EXPECT_EQ(value.Find("c"), nullptr);
}

TEST(JsonReader, FaultsNameTheirPlace) {
  ExpectFault("", "line 1, column 1: unexpected end");
  ExpectFault("{\n  \"a\": 1,\n  \"a\": 2}", "line 3, column 3: member \"a\" appears twice");
  ExpectFault("[1 2]", "line 1, column 4: expected ',' or ']'");
  ExpectFault("{\"a\" 1}", "expected ':'");
  ExpectFault("[1,]", "unexpected character");
  ExpectFault("01", "unexpected text after the end");
  ExpectFault("-", "expected a digit");
  ExpectFault("1.", "expected a digit after '.'");
  ExpectFault("1e+", "expected a digit in the exponent");
  ExpectFault("tru", "expected 'true'");
  ExpectFault("\"open", "unterminated string");
  ExpectFault("\"a\nb\"", "control character inside a string");
  ExpectFault(R"("\x")", "unknown escape");
  ExpectFault(R"("\u12G4")", "four hexadecimal digits");
  ExpectFault(R"("\ud83d")", "unpaired surrogate");
  ExpectFault(R"("\ude00")", "unpaired surrogate");
  ExpectFault(std::string(100, '['), "nested too deeply");
}

}  // namespace
}  // namespace lv::sim
