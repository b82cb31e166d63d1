#include "sdk/json/Json.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace RdmNS {
namespace {

std::string Key(std::size_t i) { return "key" + std::to_string(i); }

// Sizes on both sides of the switch from looking through the members to hashing them, and past
// the hash table's first growths.
class JsonObjectSizes : public ::testing::TestWithParam<std::size_t> {};

TEST_P(JsonObjectSizes, KeepsOrderFindsEveryKeyAndReplacesInPlace) {
  const std::size_t size = GetParam();
  JsonObject object;
  for (std::size_t i = 0; i < size; ++i) object.Set(Key(i), static_cast<int>(i));
  // Setting the even keys again replaces their values where they stand.
  for (std::size_t i = 0; i < size; i += 2) object.Set(Key(i), "again");
  ASSERT_EQ(object.Size(), size);

  const JsonObject copy = object;
  const JsonValue readValue = Json::Deserialize(Json::Serialize(object));
  ASSERT_NE(readValue.GetIf<JsonObject>(), nullptr);
  const JsonObject& read = *readValue.GetIf<JsonObject>();
  for (const JsonObject* candidate : std::initializer_list<const JsonObject*>{&object, &copy, &read}) {
    std::size_t position = 0;
    for (const auto& [key, value] : *candidate) {
      EXPECT_EQ(key, Key(position)) << "size " << size;
      ++position;
    }
    for (std::size_t i = 0; i < size; ++i) {
      const JsonValue* value = candidate->Find(Key(i));
      ASSERT_NE(value, nullptr) << Key(i) << " of " << size;
      const JsonValue expected = i % 2 == 0 ? JsonValue("again") : JsonValue(static_cast<int>(i));
      EXPECT_EQ(*value, expected) << Key(i) << " of " << size;
    }
    EXPECT_EQ(candidate->Find(Key(size)), nullptr);
    EXPECT_EQ(candidate->Find("key"), nullptr);
    EXPECT_FALSE(candidate->Contains(""));
  }
  EXPECT_EQ(copy, object);
  EXPECT_EQ(read, object);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonObjectSizes, ::testing::Values(1u, 16u, 17u, 32u, 33u, 65u, 1000u));

}  // namespace
}  // namespace RdmNS
