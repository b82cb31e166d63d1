/*
 * Compares the writer's text for a table of values with exact literals, then checks it against the
 * reader. Floats have to survive the trip through text, and text already in the writer's form has
 * to come out of a read and a write unchanged.
 */
#include "sdk/json/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace RdmNS {
namespace {

TEST(JsonWriterTest, ValuesAsCompactText) {
  const std::pair<JsonValue, std::string> cases[] = {
      {JsonObject{{"k", 1.5f}, {"s", "a\"b"}}, R"({"k":1.5,"s":"a\"b"})"},
      {"\xC3\xA9", R"("\u00e9")"},
      {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},
      {"\xE7\x8E\xB0\xE9\x87\x91", R"("\u73b0\u91d1")"},
      {"\\/\b\f\n\r\t", R"("\\/\b\f\n\r\t")"},
      {std::string("\x01\x1f\x7f", 3), R"("\u0001\u001f\u007f")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\xFF" "x", R"("\ufffdx")"},                       // invalid UTF-8
      {2.0f, "2"},
      {0.1f, "0.1"},
      {7.3f, "7.3"},
      {0.1, "0.1"},
      {1e20f, "1.0e+20"},                                 // exponent forms keep a point...
      {1e-7f, "1.0e-07"},                                 // ...so the reader takes them for floats
      {1.5e300, "1.5e+300"},
      {-2.5, "-2.5"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
      {std::numeric_limits<std::uint64_t>::max(), "18446744073709551615"},
      {true, "true"},
      {nullptr, "null"},
      {JsonArray{}, "[]"},
      {JsonObject{}, "{}"},
      {JsonArray{1, "x", JsonArray{false}, JsonObject{{"n", nullptr}}}, R"([1,"x",[false],{"n":null}])"},
      {JsonObject{{"z", 1}, {"a", 2}, {"m", 3}}, R"({"z":1,"a":2,"m":3})"},  // the map's own order
      {JsonObject{{"\xC3\xA9", 1}}, R"({"\u00e9":1})"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Json::Serialize(value), text);
}

TEST(JsonWriterTest, FloatsReadBackExactly) {
  // 16777216 is 2 to the 24th, the end of the range in which a float holds each whole number.
  for (const float f : {0.1f, 1.0f / 3.0f, 123456.789f, 1e-7f, 3.4e38f, -0.0f, 16777216.0f}) {
    const JsonValue read = Json::Deserialize("[" + Json::Serialize(f) + "]");
    const auto* array = read.GetIf<JsonArray>();
    ASSERT_TRUE(array != nullptr && array->size() == 1);
    const JsonValue& element = (*array)[0];
    // Whole floats are written without a point, as 2.0f is "2", so the reader may hand back an
    // integer instead of a double; both are accepted here.
    const double back = element.GetIf<double>() ? *element.GetIf<double>()
                                                : static_cast<double>(*element.GetIf<std::int64_t>());
    EXPECT_EQ(static_cast<float>(back), f) << Json::Serialize(f);
  }
}

TEST(JsonWriterTest, ReaderAndWriterRoundTripTheirOwnText) {
  // These must already be in the writer's own form, without spaces and with lower-case escapes, or
  // the comparison would fail on formatting alone.
  const char* texts[] = {
      R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"USD","is_float":"1","item_configs":[]}]}})",
      R"(["\u00e9\ud83d\ude00","\"q\"",-12,0.5,[[]],{}])",
      R"({"a":null,"b":false})",
  };
  for (const char* text : texts) EXPECT_EQ(Json::Serialize(Json::Deserialize(text)), text);
}

}  // namespace
}  // namespace RdmNS
