// A prize's data: inline in scene data or as a data asset, every member required, bad values
// refused with the member named.
#include "reward/prize/PrizeConfigFields.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using nlohmann::json;

// Assets by logical path: pictures and prize texts the test hands out.
class Assets final : public Engine::FieldContext {
 public:
  // Tests compare loaded pictures with these very pointers, so an entry must not be replaced
  // between reading a prize and checking it.
  std::map<std::string, std::shared_ptr<const Engine::Asset>> byPath;

  // Prize data refers to assets only, so no object reference needs to resolve here.
  Engine::GameObject* ResolveObject(std::string_view) override { return nullptr; }
  std::shared_ptr<const Engine::Asset> LoadAsset(std::string_view path, Engine::AssetType type) override {
    const auto found = byPath.find(std::string(path));
    // A wrong type looks the same as a missing path: asking for a texture at
    // "Config/Prizes/Tablet", which holds a text asset, gives null.
    return found != byPath.end() && found->second->Type() == type ? found->second : nullptr;
  }
};

// One pixel of four bytes, 1 x 1 x 4, is the smallest buffer that fits the stated size.
std::shared_ptr<const Engine::Texture> Picture(const std::string& name) {
  return std::make_shared<const Engine::Texture>(name, 1, 1, std::vector<std::uint8_t>(4, 255));
}

// A complete, valid prize. The failure cases each start from it and spoil one member, so the error
// can have only that cause.
json Prize() {
  return {{"itemId", 4},
          {"prizeName", "Tablet"},
          {"currencyName", "GIFT"},
          {"eventName", "GiftRv"},
          {"prizeSprite", {{"asset", "Prize/Tablet"}}},
          {"puzzleSprite", {{"asset", "Prize/TabletPuzzle"}}}};
}

class PrizeConfigFieldsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    assets.byPath["Prize/Tablet"] = Picture("tablet");
    assets.byPath["Prize/TabletPuzzle"] = Picture("tablet puzzle");
    // The data asset is the same JSON as text, which lets one set of expectations cover both the
    // inline and the asset form.
    assets.byPath["Config/Prizes/Tablet"] = std::make_shared<const Engine::TextAsset>("tablet", Prize().dump());
  }
  Assets assets;
};

TEST_F(PrizeConfigFieldsTest, APrizeReadsInlineOrFromItsDataAsset) {
  for (const json& value : {Prize(), json{{"asset", "Config/Prizes/Tablet"}}}) {
    SCOPED_TRACE(value.dump());
    const PrizeConfig prize = ReadPrizeConfig(value, assets);
    EXPECT_EQ(prize.itemId, 4);
    EXPECT_EQ(prize.prizeName, "Tablet");
    EXPECT_EQ(prize.currencyName, CurrencyName::GIFT);
    EXPECT_EQ(prize.eventName, RdmEventName::GiftRv);
    // Shared pointers compare by address, so the prize must hold the context's own texture and not
    // a copy of it.
    EXPECT_EQ(prize.prizeSprite, assets.byPath["Prize/Tablet"]);
    EXPECT_EQ(prize.puzzleSprite, assets.byPath["Prize/TabletPuzzle"]);
  }
  // Enum members are also accepted as numbers: 0 reads as USD and 14 as iPhoneRv, so renumbering
  // either enum would change what existing data means.
  json numbers = Prize();
  numbers["currencyName"] = 0;
  numbers["eventName"] = 14;
  const PrizeConfig prize = ReadPrizeConfig(numbers, assets);
  EXPECT_EQ(prize.currencyName, CurrencyName::USD);
  EXPECT_EQ(prize.eventName, RdmEventName::iPhoneRv);
}

TEST_F(PrizeConfigFieldsTest, BadDataNamesThePrizeAndMember) {
  struct Case {
    json value;
    const char* message;
  };
  json missing = Prize();
  missing.erase("puzzleSprite");
  json unknown = Prize();
  unknown["price"] = 3;
  json badCurrency = Prize();
  badCurrency["currencyName"] = "EUR";
  json badEvent = Prize();
  // A number outside the known events is refused, while 14 in the test above is accepted.
  badEvent["eventName"] = 19;
  json noName = Prize();
  noName["prizeName"] = "";
  json noPicture = Prize();
  // The path is not in `byPath`, so LoadAsset gives null and the reader has to report the member
  // that asked for it.
  noPicture["prizeSprite"] = {{"asset", "Prize/Missing"}};
  for (const Case& c : {Case{missing, "puzzleSprite is missing"}, Case{unknown, "unknown member 'price'"},
                        Case{badCurrency, "currencyName"}, Case{badEvent, "eventName"}, Case{noName, "prizeName"},
                        Case{noPicture, "prizeSprite"}, Case{json{{"asset", "Config/Prizes/Nothing"}}, "no prize data asset"},
                        Case{json::array(), "expected a prize object"}}) {
    SCOPED_TRACE(c.value.dump());
    try {
      // The bad value follows a good one, so the expected "prize 1: " proves that the index counts
      // from zero and that the first prize was accepted.
      ReadPrizeConfigs(json::array({Prize(), c.value}), assets);
      // Reached only if nothing was thrown. An exception of another type is not caught here and
      // fails the test by itself.
      ADD_FAILURE() << "accepted";
    } catch (const Engine::FieldError& error) {
      const std::string text = error.what();
      EXPECT_NE(text.find("prize 1: "), std::string::npos) << text;
      EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
  }
  EXPECT_THROW(ReadPrizeConfigs(Prize(), assets), Engine::FieldError) << "not a list";
}

}  // namespace
