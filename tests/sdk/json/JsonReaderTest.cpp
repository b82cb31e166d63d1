#include "sdk/json/Json.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace RdmNS {

void PrintTo(const JsonValue& value, std::ostream* out) { *out << Json::Serialize(value); }

namespace {

struct ReadCase {
  std::string text;
  JsonValue expected;
};

void ExpectReads(const std::vector<ReadCase>& cases) {
  for (const ReadCase& c : cases) {
    const JsonValue value = Json::Deserialize(c.text);
    EXPECT_EQ(value, c.expected) << "text: " << c.text << "\nread: " << Json::Serialize(value)
                                 << "\nwant: " << Json::Serialize(c.expected);
  }
}

const JsonValue Absent;

TEST(JsonReaderTest, ObjectsAndArraysWithTheirLeniency) {
  ExpectReads({
      {R"({"a":1,"b":1.5,"c":"x\u0041","d":[true,null],})",
       JsonObject{{"a", 1}, {"b", 1.5}, {"c", "xA"}, {"d", JsonArray{true, nullptr}}}},
      {R"({"a" 1})", Absent},                        // key without a colon
      {R"({"a":1)", Absent},                         // object never closed
      {"[1,2", Absent},                              // array never closed
      {"[,,1,,2,]", JsonArray{1, 2}},                // commas skipped wherever they are
      {R"({,"a":1,,})", JsonObject{{"a", 1}}},
      {"[true false]", JsonArray{true, false}},      // commas are not required
      {R"({"a":1 "b":2})", JsonObject{{"a", 1}, {"b", 2}}},
      {R"({"a":1,"b":2,"a":3})", JsonObject{{"a", 3}, {"b", 2}}},  // later duplicate wins in place
      {"[1:2]", Absent},                             // a colon in an array
      {"[1}]", JsonArray{1, nullptr}},               // a stray closing brace reads as absent
      {R"({"a":})", Absent},
      {R"({1:2})", Absent},                          // a key must be a string
      {R"({"a":[1,{"b":[]}],"c":{}})",
       JsonObject{{"a", JsonArray{1, JsonObject{{"b", JsonArray{}}}}}, {"c", JsonObject{}}}},
      // A malformed object is absent where it stands; the reading goes on from where it failed,
      // so its leftovers become values of the enclosing array, or break an enclosing object.
      {R"([{"a" 1}, 2])", JsonArray{nullptr, 1, nullptr, 2}},
      {R"({"x":{"a" 1}, "y":2})", Absent},
  });
}

TEST(JsonReaderTest, FirstValueOnlyAndLiterals) {
  ExpectReads({
      {"12 34", 12},
      {"[1]garbage", JsonArray{1}},
      {"true", true},
      {"false", false},
      {"null", Absent},
      {"nul", Absent},
      {"True", Absent},
      {"", Absent},
      {"   \n\t ", Absent},
      {"\xC2\xA0[1]", JsonArray{1}},                    // no-break space is white space
      {"\xE3\x80\x80 7", 7},                            // so is the ideographic space
      {"[1,\xE2\x80\xA8 2]", JsonArray{1, 2}},          // and the line separator
      {"}", Absent},
      {":", Absent},
  });
}

TEST(JsonReaderTest, NumberRules) {
  ExpectReads({
      {"[0, -5, 007, 9223372036854775807, -9223372036854775808]",
       JsonArray{0, -5, 7, 9223372036854775807LL, static_cast<long long>(-9223372036854775807LL - 1)}},
      {"[1.5, -0.25, 1., -.5, 1.5e3, 2.5E-1]", JsonArray{1.5, -0.25, 1.0, -0.5, 1500.0, 0.25}},
      {"1e5", 0},                              // no point: an integer that does not read
      {"99999999999999999999", 0},             // out of range
      {"1.2.3", 0.0},
      {"1.5e", 0.0},
      {"1.0e999", 0.0},                        // out of range
      {"1.0e-999", 0.0},                       // too small: zero
      {"-", 0},
      {"--1", 0},
      {"0x10", 0},
      {"[-]", JsonArray{0}},
      {"[+1]", Absent},                        // a plus sign does not start a number
      {"[12abc]", JsonArray{0}},               // the number is the whole bare word
  });
}

TEST(JsonReaderTest, StringsAndEscapes) {
  ExpectReads({
      {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
      {R"("a\qb")", "ab"},                                   // unknown escape drops both characters
      {"\"a\\\xC3\xA9" "b\"", "ab"},                          // a multi-byte character goes whole
      {R"("\u00e9\u00E9")", "\xC3\xA9\xC3\xA9"},
      {R"("\ud83d\ude00")", "\xF0\x9F\x98\x80"},             // a surrogate pair is one character
      {R"("\ud83d!")", "\xEF\xBF\xBD!"},                     // a lone surrogate is U+FFFD
      {R"("\ude00")", "\xEF\xBF\xBD"},
      {R"("\u12")", "12"},                                   // without four hex digits the escape drops
      {R"("\u00")", "00"},
      {R"("abc)", "abc"},                                    // the end of the text ends the string
      {"\"abc\\", "abc"},
      {"\"caf\xC3\xA9\"", "caf\xC3\xA9"},                    // raw UTF-8 passes through
      {"\"tab\there\"", "tab\there"},                        // raw control characters are kept
  });
}

TEST(JsonReaderTest, NestingIsBoundedAtMaxDepth) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_FALSE(Json::Deserialize(nested(Json::MaxDepth)).IsNull());
  EXPECT_TRUE(Json::Deserialize(nested(Json::MaxDepth + 1)).IsNull());
  EXPECT_TRUE(Json::Deserialize(std::string(1'000'000, '[')).IsNull());
  std::string objects;
  for (std::size_t i = 0; i < Json::MaxDepth + 1; ++i) objects += R"({"a":)";
  EXPECT_TRUE(Json::Deserialize(objects + "1" + std::string(Json::MaxDepth + 1, '}')).IsNull());
  // Depth is nesting, not the count of containers: many siblings are fine.
  std::string wide = "[";
  for (int i = 0; i < 10000; ++i) wide += "[],";
  EXPECT_EQ(Json::Deserialize(wide + "]").GetIf<JsonArray>()->size(), 10000u);
}

}  // namespace
}  // namespace RdmNS
