// The reward definitions as scene data.
#include "platform/engine/FieldContext.h"
#include "reward/fly/ChooseFourRewardDataField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The second object has its members swapped: their order inside an object does not matter, while
// the order of the list is kept. An empty list is valid here; the demand for four definitions is
// made by the panel when it is shown.
TEST(ChooseFourRewardDataField, ReadsTheExactNamesInOrder) {
  const auto list = ReadChooseFourRewardDataList(nlohmann::json::parse(
      R"([{"currencyName": "USD", "eventName": "FlyPP2"}, {"eventName": "FlyAM1", "currencyName": "Amazon"},
          {"currencyName": "GIFT", "eventName": "GiftRv"}])"));
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0], (ChooseFourRewardData{CurrencyName::USD, RdmEventName::FlyPP2}));
  EXPECT_EQ(list[1], (ChooseFourRewardData{CurrencyName::Amazon, RdmEventName::FlyAM1}));
  EXPECT_EQ(list[2], (ChooseFourRewardData{CurrencyName::GIFT, RdmEventName::GiftRv}));
  EXPECT_TRUE(ReadChooseFourRewardDataList(nlohmann::json::array()).empty());
}

// The json is well formed in each case, so the refusal comes from the reader and not from the
// parser. says is a part of the message that must appear.
struct BadCase {
  const char* json;
  const char* says;
};

class BadDefinitions : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadDefinitions, AreRefusedNamingTheItemAndWhy) {
  // The message matters as well as the type, so the error is caught by hand. FAIL ends the test
  // when nothing was thrown, and an exception of another type is not caught here and fails it too.
  try {
    ReadChooseFourRewardDataList(nlohmann::json::parse(GetParam().json));
    FAIL() << "accepted " << GetParam().json;
  } catch (const Engine::FieldError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().says), std::string::npos) << error.what();
  }
}

// Items are counted from 0, so the stray 3 is item 1. Names are case-sensitive ("usd" is refused),
// and an extra member is an error even beside a valid pair.
INSTANTIATE_TEST_SUITE_P(
    ChooseFourRewardDataField, BadDefinitions,
    ::testing::Values(BadCase{R"({"currencyName": "USD"})", "expected a list"},
                      BadCase{R"([{"currencyName": "USD", "eventName": "FlyPP"}, 3])", "item 1: expected an object"},
                      BadCase{R"([{"currencyName": "usd", "eventName": "FlyPP"}])", "item 0: \"currencyName\""},
                      BadCase{R"([{"currencyName": "USD", "eventName": "FlyPP3"}])", "names no RdmEventName"},
                      BadCase{R"([{"currencyName": "USD"}])", "\"eventName\" is missing"},
                      BadCase{R"([{"currencyName": 0, "eventName": "FlyPP"}])", "is not a text"},
                      BadCase{R"([{"currencyName": "USD", "eventName": "FlyPP", "value": 1}])", "\"value\" is no member"}));

}  // namespace
