/*
 * Checks the configuration endpoint and the document behind it. The request tests use the shared
 * redeem fixture, which encrypts the requests and decrypts the answers before their members are
 * read. The document tests need no HTTP: Load reads the default data, Check returns a problem text
 * that is empty for a good configuration, and FromJson builds currencies that can be looked up by
 * name. MinimalConfig gives the valid starting point that the table of problems breaks one place
 * at a time.
 */
#include "RedeemTestSupport.h"

#include "services/redeem/ConfigDocument.h"

#include <set>

namespace Services::Testing {
namespace {

using ConfigRequestTest = RedeemServiceTest;

TEST_F(ConfigRequestTest, EncryptedRoundTripAnswersTheThreeCurrencies) {
  Answer raw;
  // raw receives the answer as it came over HTTP, so a failed decryption can be reported with its
  // status and body.
  const auto answer = Http().PostEncrypted("/mulitConfigV2", ConfigRequest(), &raw);
  ASSERT_TRUE(answer.has_value()) << raw.status << " " << raw.body;
  EXPECT_EQ(raw.contentType, "text/plain");
  EXPECT_EQ((*answer)["isSuccess"], true);
  std::vector<std::string> currencies;
  for (const auto& entry : (*answer)["data"]["mulit_currency"]) currencies.push_back(entry["currency"]);
  // Comparing vectors also fixes the order of the currencies, not just which ones are present.
  EXPECT_EQ(currencies, (std::vector<std::string>{"USD", "Amazon", "GIFT"}));
}

TEST_F(ConfigRequestTest, RefusedDeviceOrChannelGetsARefusal) {
  // The first request is refused for its device and the second for its channel. A refusal is still
  // an encrypted answer that can be read, with isSuccess false and no data member.
  for (const auto& request : {ConfigRequest("refused-device"), ConfigRequest("device-9", "refused-channel")}) {
    const auto answer = Http().PostEncrypted("/mulitConfigV2", request);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ((*answer)["isSuccess"], false);
    EXPECT_FALSE(answer->contains("data"));
  }
}

TEST_F(ConfigRequestTest, UnreadableRequestBodiesGet400) {
  // The cases fail at successive steps: Base64, decryption, JSON parsing, and the demand for an
  // object at the top. The wrong key has 16 characters, a valid AES key length, so its value is at
  // fault and not its size.
  const struct {
    const char* what;
    std::string body;
  } cases[] = {
      {"not Base64", "this is not base64"},
      {"wrong key", Encrypt(ConfigRequest().dump(), "WrongKeyWrongKey")},
      {"not JSON", Encrypt("{\"gameId\": ")},
      {"JSON but no object", Encrypt("[1, 2]")},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    const Answer answer = Http().Post("/mulitConfigV2", c.body);
    EXPECT_EQ(answer.status, 400) << c.what;
    EXPECT_FALSE(answer.body.empty()) << c.what;
  }
}

// The default data is what development runs play with: it must exercise every rule the game has.
TEST(DefaultConfigDataTest, ExercisesEveryOccasionRuleKindPickConditionAndCashRule) {
  const ConfigDocument document = ConfigDocument::Load(DefaultServicesDataDir() / ConfigFileName);
  const nlohmann::json config = nlohmann::json::parse(document.AnswerText());
  // Compared for equality with each currency's events, so an occasion that is missing and one that
  // is not listed here both fail. Case counts: "FlyAm" and "FlyAM1" are spelled differently on
  // purpose of the data.
  const std::set<std::string> occasions = {"FreePP",  "FlyPP",  "PassLevel", "Combo",       "BigNumber",
                                           "BallPP",  "LevelPP", "FlyPP1",   "FlyPP2",      "LevelUpPP",
                                           "BonusTimePP", "FreeAm", "FlyAm", "BallAm",      "iPhoneRv",
                                           "LevelAM", "GiftRv", "FlyAM1",    "FlyAM2"};
  // These sets collect over all currencies, while events starts empty for each one. Every currency
  // must cover all the occasions, but a rule kind or pick condition need only turn up in one of
  // them.
  std::set<std::string> kinds, picks, cashKinds, conditions, coinRules;
  for (const auto& currency : config["data"]["mulit_currency"]) {
    std::set<std::string> events;
    for (const auto& rule : currency["pop_rules"]) {
      events.insert(rule["event"].get<std::string>());
      kinds.insert(rule["name"].get<std::string>());
      picks.insert(rule["pick_condition"].get<std::string>());
      coinRules.insert(rule["coin_rule_name"].get<std::string>());
    }
    EXPECT_EQ(events, occasions) << currency["currency"];
    cashKinds.insert(currency["cash_rule"]["name"].get<std::string>());
    EXPECT_GE(currency["cash_rule"]["params"].size(), 3u) << currency["currency"];
    for (const auto& item : currency["item_configs"]) {
      for (const auto& condition : item["item_conditions"]) conditions.insert(condition["name"].get<std::string>());
    }
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"event_with_rate", "event_with_interval", "event_with_cooldown"}));
  EXPECT_EQ(picks, (std::set<std::string>{"ad", "direct", "double", "nopop"}));
  EXPECT_EQ(cashKinds, (std::set<std::string>{"cost_total", "rand_cost_total"}));
  EXPECT_EQ(conditions, (std::set<std::string>{"active_day", "cp_level", "show_ad_number"}));
  EXPECT_EQ(coinRules, (std::set<std::string>{"rand_coin", "fixed_coin"}));
}

// Numbers are written as strings because Check refuses a plain number such as 5 for value. The
// spaces in "0, 0.5, 1" and the null op are accepted too.
nlohmann::ordered_json MinimalConfig() {
  return nlohmann::ordered_json::parse(R"({"isSuccess": true, "data": {"mulit_currency": [{
    "currency": "USD", "is_float": "1",
    "item_configs": [{"item_name": "a", "value": "5", "item_conditions": [{"name": "active_day", "param": "2", "op": null}]}],
    "pop_rules": [{"name": "event_with_rate", "pick_condition": "ad", "param": "30", "event": "FreePP",
                   "coin_rule_name": "fixed_coin", "coin_num": "0.5"}],
    "cash_rule": {"name": "cost_total", "params": [{"param": "0, 0.5, 1"}]}}]}})");
}

TEST(ConfigDocumentTest, ChecksTheAnswerFormatAndTheRulesTheGameBuilds) {
  EXPECT_EQ(ConfigDocument::Check(MinimalConfig()), "");
  // A refusal needs no data. With isSuccess true, as the last case of the table shows, a missing
  // data member is a problem.
  EXPECT_EQ(ConfigDocument::Check(nlohmann::ordered_json::parse(R"({"isSuccess": false})")), "");

  using Edit = void (*)(nlohmann::ordered_json&);
  // edit is a plain function pointer, so the lambda of a new case must not capture anything.
  // problem is just a part of the expected text, which leaves the wording around it free.
  const struct {
    const char* what;
    Edit edit;
    const char* problem;
  } cases[] = {
      {"value as a number", [](auto& c) { c["data"]["mulit_currency"][0]["item_configs"][0]["value"] = 5; },
       "item_configs[0].value must be a string"},
      {"value no number", [](auto& c) { c["data"]["mulit_currency"][0]["item_configs"][0]["value"] = "five"; },
       "is not a decimal number"},
      {"missing cash rule", [](auto& c) { c["data"]["mulit_currency"][0].erase("cash_rule"); }, "cash_rule is missing"},
      {"cash band of two numbers",
       [](auto& c) { c["data"]["mulit_currency"][0]["cash_rule"]["params"][0]["param"] = "0,1"; },
       "three comma-separated numbers"},
      {"unknown cash rule", [](auto& c) { c["data"]["mulit_currency"][0]["cash_rule"]["name"] = "total"; },
       "no cash rule kind"},
      {"pop param no integer", [](auto& c) { c["data"]["mulit_currency"][0]["pop_rules"][0]["param"] = "3.5"; },
       "pop_rules[0].param is not a decimal integer"},
      {"unknown occasion", [](auto& c) { c["data"]["mulit_currency"][0]["pop_rules"][0]["event"] = "FreeP"; },
       "no occasion"},
      {"pick condition case", [](auto& c) { c["data"]["mulit_currency"][0]["pop_rules"][0]["pick_condition"] = "Double"; },
       "pick_condition"},
      {"fixed coin without number", [](auto& c) { c["data"]["mulit_currency"][0]["pop_rules"][0]["coin_num"] = ""; },
       "coin_num is not a decimal number"},
      {"condition param", [](auto& c) {
         c["data"]["mulit_currency"][0]["item_configs"][0]["item_conditions"][0]["param"] = "x";
       }, "param is not a decimal integer"},
      {"isSuccess as text", [](auto& c) { c["isSuccess"] = "true"; }, "isSuccess must be a boolean"},
      {"no data", [](auto& c) { c.erase("data"); }, "data is missing"},
  };
  for (const auto& c : cases) {
    // Each case starts from a new configuration; otherwise the edits would add up and an earlier
    // problem could hide the one under test.
    nlohmann::ordered_json config = MinimalConfig();
    c.edit(config);
    // If Check finds no problem it returns an empty text, in which none of the expected parts can
    // be found, so an overlooked fault fails here.
    EXPECT_NE(ConfigDocument::Check(config).find(c.problem), std::string::npos)
        << c.what << ": " << ConfigDocument::Check(config);
  }
}

TEST(ConfigDocumentTest, LaterCurrencyOfTheSameNameReplacesTheEarlier) {
  nlohmann::ordered_json config = MinimalConfig();
  // This is a copy, so the first entry keeps its value of 5. Finding 9 below shows that the later
  // entry won, and the size of 1 that the earlier one was not kept beside it.
  nlohmann::ordered_json second = config["data"]["mulit_currency"][0];
  second["item_configs"][0]["value"] = "9";
  config["data"]["mulit_currency"].push_back(second);
  const ConfigDocument document = ConfigDocument::FromJson(config, "test");
  ASSERT_EQ(document.Currencies().size(), 1u);
  // 9 is exact as a float, so comparing for equality is sound here.
  EXPECT_EQ(document.FindCurrency("USD")->items[0].value, 9.0f);
  EXPECT_EQ(document.FindCurrency("EUR"), nullptr);
}

}  // namespace
}  // namespace Services::Testing
