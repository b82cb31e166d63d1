/*
 * Checks how the configuration text becomes an RdmConfig. Most cases start from one small valid
 * text and alter a member or two through Replace, then expect either particular values or a
 * refusal of the whole configuration. Parse only says whether the text could be read, while Read
 * also gives a reason with the path to the member at fault.
 */
#include "sdk/redeem/RdmConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace RdmNS {
namespace {

// One currency with one item, one condition, one pop rule and one band; mutated by the cases.
const std::string Minimal = R"({"isSuccess":true,"data":{"mulit_currency":[{"currency":"USD","is_float":"1",)"
                            R"("item_configs":[{"item_name":"Card","value":"1.5","item_conditions":[{"name":"active_day","param":"3","op":"moreThan"}]}],)"
                            R"("pop_rules":[{"name":"event_with_rate","pick_condition":"double","param":"30","event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"0.5"}],)"
                            R"("cash_rule":{"name":"cost_total","params":[{"param":"0,0.5,1"}]}}]}})";

// Changes the first match only. A search text that is not found fails the test, since otherwise a
// case would quietly run on the unchanged configuration. The closing quote is part of the search:
// "param":"3" finds the item condition and not the pop rule's "30".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Numbers arrive as quoted text. The item's value and the condition's param are converted while
// reading, whereas the pop rule's param and coin number stay text until a rule is built from them.
// The item also receives the name of the currency it stands under.
TEST(RdmConfigTest, ReadsEveryMemberOfTheMinimalConfiguration) {
  const auto config = RdmConfig::Parse(Minimal);
  ASSERT_TRUE(config);
  EXPECT_TRUE(config->isSuccess);
  // Stops the test here if USD is absent, before the pointer from FindCurrency is used.
  ASSERT_EQ(config->GetAllCurrency(), std::vector<std::string>{"USD"});
  const CurrencyConfig& usd = *config->FindCurrency("USD");
  EXPECT_TRUE(usd.isFloat);
  ASSERT_EQ(usd.items.size(), 1u);
  EXPECT_EQ(usd.items[0].currency, "USD");
  EXPECT_EQ(usd.items[0].name, "Card");
  EXPECT_EQ(usd.items[0].value, 1.5f);
  ASSERT_EQ(usd.items[0].conditions.size(), 1u);
  EXPECT_EQ(usd.items[0].conditions[0].name, "active_day");
  EXPECT_EQ(usd.items[0].conditions[0].value, 3);
  EXPECT_EQ(usd.items[0].conditions[0].op, "moreThan");
  // The source text has no such member, and its absence is no error.
  EXPECT_FALSE(usd.items[0].conditions[0].textId.has_value());
  ASSERT_EQ(usd.popRules.size(), 1u);
  const PopRule& rule = usd.popRules[0];
  EXPECT_EQ(rule.name, "event_with_rate");
  EXPECT_EQ(rule.pickCondition, PickCondition::doubleRule);
  EXPECT_EQ(rule.param, "30");
  EXPECT_EQ(rule.eventName, "FreePP");
  EXPECT_EQ(rule.coinRuleName, "fixed_coin");
  EXPECT_EQ(rule.coinNum, "0.5");
  EXPECT_EQ(usd.cashRule.name, "cost_total");
  EXPECT_EQ(usd.cashRule.rules, std::vector<std::optional<std::string>>{std::string("0,0.5,1")});
}

TEST(RdmConfigTest, UnreadableConfigurations) {
  // Wrong types, missing members, nulls where none are allowed, and texts that are not a JSON
  // object. A single bad member refuses everything, even when the rest reads well. The first and
  // third entries are used again by position below, so new cases belong after them.
  const std::pair<const char*, std::string> cases[] = {
      {"item value as a number", Replace(Minimal, R"("value":"1.5")", R"("value":1.5)")},
      {"item value not a number", Replace(Minimal, R"("value":"1.5")", R"("value":"one")")},
      {"condition param not an integer", Replace(Minimal, R"("param":"3")", R"("param":"3.5")")},
      {"isSuccess missing", Replace(Minimal, R"("isSuccess":true,)", "")},
      {"isSuccess a string", Replace(Minimal, R"("isSuccess":true)", R"("isSuccess":"true")")},
      {"data missing", R"({"isSuccess":true})"},
      {"data an array", R"({"isSuccess":true,"data":[]})"},
      {"mulit_currency an object", R"({"isSuccess":true,"data":{"mulit_currency":{}}})"},
      {"currency entry a string", R"({"isSuccess":true,"data":{"mulit_currency":["USD"]}})"},
      {"currency null", Replace(Minimal, R"("currency":"USD")", R"("currency":null)")},
      {"is_float missing", Replace(Minimal, R"("is_float":"1",)", "")},
      {"is_float a boolean", Replace(Minimal, R"("is_float":"1")", R"("is_float":true)")},
      {"item_name missing", Replace(Minimal, R"("item_name":"Card",)", "")},
      {"item_conditions missing", Replace(Minimal, R"(,"item_conditions":[{"name":"active_day","param":"3","op":"moreThan"}])", "")},
      {"condition op missing", Replace(Minimal, R"(,"op":"moreThan")", "")},
      {"pop_rules missing", Replace(Minimal, R"("pop_rules":[{"name":"event_with_rate","pick_condition":"double","param":"30","event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"0.5"}],)", "")},
      {"pick_condition null", Replace(Minimal, R"("pick_condition":"double")", R"("pick_condition":null)")},
      {"pop rule param a number", Replace(Minimal, R"("param":"30")", R"("param":30)")},
      {"event an object", Replace(Minimal, R"("event":"FreePP")", R"("event":{})")},
      {"cash_rule missing", Replace(Minimal, R"(,"cash_rule":{"name":"cost_total","params":[{"param":"0,0.5,1"}]})", "")},
      {"cash rule params entry a string", Replace(Minimal, R"([{"param":"0,0.5,1"}])", R"(["0,0.5,1"])")},
      {"cash rule param missing", Replace(Minimal, R"({"param":"0,0.5,1"})", "{}")},
      {"not JSON", "<html>502</html>"},
      {"an array", "[]"},
      {"empty", ""},
      {"truncated", Minimal.substr(0, Minimal.size() / 2)},
  };
  for (const auto& [what, text] : cases) {
    EXPECT_FALSE(RdmConfig::Parse(text).has_value()) << what;
    // A fresh string for each case, so a reason left by an earlier one cannot satisfy the check.
    std::string reason;
    EXPECT_FALSE(RdmConfig::Read(text, reason).has_value()) << what;
    EXPECT_FALSE(reason.empty()) << what;
  }
  EXPECT_FALSE(RdmConfig::Parse(std::nullopt).has_value());

  std::string reason;
  RdmConfig::Read(cases[0].second, reason);
  // The path starts with a dot and gives array positions in brackets. A wrong type is reported by
  // path alone, while a text that does not convert is quoted as well.
  EXPECT_EQ(reason, ".data.mulit_currency[0].item_configs[0].value is not a string");
  RdmConfig::Read(cases[2].second, reason);
  EXPECT_EQ(reason, ".data.mulit_currency[0].item_configs[0].item_conditions[0].param: '3.5' is not an integer");
}

// Once isSuccess is false, data is not examined, so it may be missing or of the wrong type. The
// result is still present, which means callers must look at isSuccess and not just at whether
// reading worked.
TEST(RdmConfigTest, RefusalNeedsNoData) {
  for (const char* text : {R"({"isSuccess":false})", R"({"isSuccess":false,"data":"anything"})"}) {
    const auto config = RdmConfig::Parse(std::string(text));
    ASSERT_TRUE(config) << text;
    EXPECT_FALSE(config->isSuccess);
    EXPECT_TRUE(config->currencyMap.empty());
  }
}

TEST(RdmConfigTest, OptionalAndNullMembers) {
  // Left out, the event, coin rule name and coin number become empty texts, which differ from the
  // null kept as an absent value further down.
  const std::string bare = Replace(Minimal, R"(,"event":"FreePP","coin_rule_name":"fixed_coin","coin_num":"0.5")", "");
  auto config = RdmConfig::Parse(bare);
  ASSERT_TRUE(config);
  const PopRule& rule = config->FindCurrency("USD")->popRules[0];
  EXPECT_EQ(rule.eventName, "");
  EXPECT_EQ(rule.coinRuleName, "");
  EXPECT_EQ(rule.coinNum, "");

  // Each replacement works on the result of the one before. Null is accepted for these members,
  // although leaving out item_name, is_float or op refuses the whole text; a null is_float counts
  // as false.
  std::string nulls = Replace(Minimal, R"("item_name":"Card")", R"("item_name":null)");
  nulls = Replace(nulls, R"("is_float":"1")", R"("is_float":null)");
  nulls = Replace(nulls, R"("event":"FreePP")", R"("event":null)");
  nulls = Replace(nulls, R"("op":"moreThan")", R"("op":null)");
  config = RdmConfig::Parse(nulls);
  ASSERT_TRUE(config);
  const CurrencyConfig& usd = *config->FindCurrency("USD");
  EXPECT_FALSE(usd.isFloat);
  EXPECT_FALSE(usd.items[0].name.has_value());
  EXPECT_FALSE(usd.items[0].conditions[0].op.has_value());
  EXPECT_FALSE(usd.popRules[0].eventName.has_value());
}

// A text outside the four known ones is no error and falls back to ad. Case matters, so "Double"
// becomes ad and the amount would not be halved.
TEST(RdmConfigTest, PickConditionTextsAreExact) {
  const std::pair<const char*, PickCondition> cases[] = {
      {"ad", PickCondition::ad},         {"direct", PickCondition::direct}, {"double", PickCondition::doubleRule},
      {"nopop", PickCondition::nopop},   {"Double", PickCondition::ad},     {"", PickCondition::ad},
      {"NOPOP", PickCondition::ad},
  };
  for (const auto& [text, expected] : cases) {
    const auto config = RdmConfig::Parse(Replace(Minimal, R"("pick_condition":"double")",
                                                 std::string(R"("pick_condition":")") + text + "\""));
    ASSERT_TRUE(config) << text;
    EXPECT_EQ(config->FindCurrency("USD")->popRules[0].pickCondition, expected) << text;
  }
}

// USD appears first and third. It keeps its first place in the list, but its content comes from
// the third entry: is_float turns false and the cash rule is the random one.
TEST(RdmConfigTest, ALaterCurrencyOfTheSameNameReplacesTheEarlierInPlace) {
  const std::string text =
      R"({"isSuccess":true,"data":{"mulit_currency":[)"
      R"({"currency":"USD","is_float":"1","item_configs":[],"pop_rules":[],"cash_rule":{"name":"cost_total","params":[]}},)"
      R"({"currency":"GIFT","is_float":"0","item_configs":[],"pop_rules":[],"cash_rule":{"name":"cost_total","params":[]}},)"
      R"({"currency":"USD","is_float":"0","item_configs":[],"pop_rules":[],"cash_rule":{"name":"rand_cost_total","params":[]}}]}})";
  const auto config = RdmConfig::Parse(text);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"USD", "GIFT"}));
  EXPECT_FALSE(config->FindCurrency("USD")->isFloat);
  EXPECT_EQ(config->FindCurrency("USD")->cashRule.name, "rand_cost_total");
  // An unknown currency gives a null pointer, a known one without items an empty list.
  EXPECT_EQ(config->GetAllItems("Amazon"), nullptr);
  ASSERT_NE(config->GetAllItems("USD"), nullptr);
  EXPECT_TRUE(config->GetAllItems("USD")->empty());
}

TEST(RdmConfigTest, TheSampleConfigurationReadsWhole) {
  // The source directory comes in as a compile-time definition, so the test does not depend on the
  // working directory.
  std::ifstream in(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "tests/sdk/redeem/data/rdm_config.json");
  std::stringstream text;
  text << in.rdbuf();
  const auto config = RdmConfig::Parse(text.str());
  // If the file could not be opened, the text would be empty, which does not parse, and the test
  // stops here instead of using a missing result.
  ASSERT_TRUE(config);
  EXPECT_EQ(config->GetAllCurrency(), (std::vector<std::string>{"USD", "Amazon", "GIFT"}));
  // Counts only; the members themselves are checked on the small configuration above.
  EXPECT_EQ(config->GetAllItems("USD")->size(), 3u);
  EXPECT_EQ(config->FindCurrency("Amazon")->cashRule.rules.size(), 3u);
}

}  // namespace
}  // namespace RdmNS
