/*
 * Feeds the same number texts to this service's readers and to the game's, and requires the same
 * verdict from both. It does so first for single texts, then for whole configurations with one
 * text replaced, and last checks that a rules file with a number too large for a float stops the
 * start. The two sides report differently: the service's readers return an empty optional and its
 * check returns a message, while the game's readers throw and its cash rule parser only logs.
 * GameTakes and GameTakesConfig turn the game's side into a plain yes or no.
 */
#include "RedeemTestSupport.h"

#include "sdk/redeem/RdmBase.h"
#include "platform/log/Log.h"
#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/CostTotalCashRule.h"
#include "sdk/redeem/RdmConfig.h"
#include "services/common/DecimalText.h"
#include "services/common/StartError.h"
#include "services/redeem/ReviewRules.h"
#include "tests/sdk/redeem/FakeCashSource.h"

#include <fstream>

namespace Services::Testing {
namespace {

// Only std::invalid_argument counts as a refusal. Another exception type passes through and fails
// the test, so a reader that starts to throw something else is noticed.
template <class Parse>
bool GameTakes(Parse parse, const std::string& text) {
  try {
    parse(text);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

// Each text with whether a float and an integer reader must take it; the stand-in's readers and
// the game's are both held to the verdict, and to the same value when they take it.
TEST(NumberTextTest, TheStandInReadsNumberTextsAsTheGameDoes) {
  // An integer text must be written as one: "1.0" and "1e3" are whole numbers but count as floats
  // only. At the edge of 32 bits, "2147483647" is taken by both readers and "2147483648" only as a
  // float. A float text out of range, such as "1e39", is refused and not turned into infinity.
  const struct {
    const char* text;
    bool isFloat;
    bool isInt;
  } cases[] = {
      {"10", true, true},          {"  7.5 ", true, false},     {"+3", true, true},
      {"-2", true, true},          {"1e3", true, false},        {"1E-2", true, false},
      {".5", true, false},         {"5.", true, false},         {"\t4\n", true, true},
      {"3.4e38", true, false},     {"1e39", false, false},      {"-1e39", false, false},
      {"inf", false, false},       {"-inf", false, false},      {"+inf", false, false},
      {"infinity", false, false},  {"nan", false, false},       {"NaN", false, false},
      {"nan(1)", false, false},    {"0x10", false, false},      {"1,5", false, false},
      {"", false, false},          {" ", false, false},         {"+", false, false},
      {"-", false, false},         {"+-1", false, false},       {"++1", false, false},
      {"1e", false, false},        {"e5", false, false},        {"1.2.3", false, false},
      {"1 2", false, false},       {"1_000", false, false},     {"2147483647", true, true},
      {"2147483648", true, false}, {"-2147483648", true, true}, {"-2147483649", true, false},
      {"1.0", true, false},        {"\xD9\xA3", false, false},
  };
  for (const auto& c : cases) {
    // The quotes keep blanks and the empty text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const std::optional<float> standInFloat = ReadDecimalFloat(c.text);
    EXPECT_EQ(standInFloat.has_value(), c.isFloat);
    EXPECT_EQ(GameTakes(RdmNS::RdmBase::ParseFloat, c.text), c.isFloat);
    // Values are compared only where a text should be taken, since for the others the optional is
    // empty and the game's reader throws.
    if (standInFloat && c.isFloat) {
      EXPECT_EQ(*standInFloat, RdmNS::RdmBase::ParseFloat(c.text));
    }

    const std::optional<std::int32_t> standInInt = ReadDecimalInt(c.text);
    EXPECT_EQ(standInInt.has_value(), c.isInt);
    EXPECT_EQ(GameTakes(RdmNS::RdmBase::ParseInt, c.text), c.isInt);
    if (standInInt && c.isInt) {
      EXPECT_EQ(*standInInt, RdmNS::RdmBase::ParseInt(c.text));
    }
  }
}

// The game takes a configuration when it reads and every cash rule keeps all its bands (it
// leaves out a band it cannot read, with a warning; the stand-in refuses such a file).
bool GameTakesConfig(const nlohmann::ordered_json& config, std::string& reason) {
  const std::optional<RdmNS::RdmConfig> read = RdmNS::RdmConfig::Read(config.dump(), reason);
  if (!read) return false;
  const RdmNS::Testing::FakeCashSource cash;
  // The log is shared between calls, so a warning left by an earlier configuration would otherwise
  // count against this one.
  Engine::Log::ClearRecent();
  for (const auto& [currency, currencyConfig] : read->currencyMap) {
    RdmNS::ConfigParser::ParseCashRule(currency, currencyConfig.cashRule, cash);
  }
  for (const auto& entry : Engine::Log::Recent()) {
    // The parser's result does not tell that a band was left out, so the warning is looked up by
    // its wording. If that wording changes, this must change with it, or configurations with a
    // dropped band would pass as read.
    if (entry.text.find("parse the cash rule with exception") != std::string::npos) {
      reason = entry.text;
      return false;
    }
  }
  return true;
}

// Reads the file anew on each call, so an edit made for one case does not carry over into the
// next.
nlohmann::ordered_json DefaultConfig() {
  std::ifstream file(DefaultServicesDataDir() / ConfigFileName);
  return nlohmann::ordered_json::parse(file);
}

// The strict start check passes exactly the configurations the game reads.
TEST(NumberTextTest, TheStartCheckAndTheGameAgreeOnNumberTextsInTheConfiguration) {
  using Edit = void (*)(nlohmann::ordered_json&, const std::string&);
  const struct {
    const char* where;
    // A plain function pointer is enough because the lambdas below capture nothing.
    Edit edit;
  } places[] = {
      {"item value",
       [](auto& config, const std::string& text) {
         config["data"]["mulit_currency"][0]["item_configs"][0]["value"] = text;
       }},
      {"condition param",
       [](auto& config, const std::string& text) {
         config["data"]["mulit_currency"][0]["item_configs"][0]["item_conditions"][0]["param"] = text;
       }},
      {"cash band",
       [](auto& config, const std::string& text) {
         // The text becomes the middle part of a band: "5" gives "0,5,2".
         config["data"]["mulit_currency"][0]["cash_rule"]["params"][0]["param"] = "0," + text + ",2";
       }},
  };
  // No verdict is listed for these texts; only agreement is required. Nine texts in three places
  // make 27 configurations.
  const char* texts[] = {"5", "+5", " 5 ", "inf", "nan", "-inf", "1e39", "0x5", "5 5"};
  // The unedited file must pass first, otherwise a refusal below could come from the file itself
  // and not from the edited text.
  ASSERT_TRUE(ConfigDocument::Check(DefaultConfig()).empty()) << ConfigDocument::Check(DefaultConfig());
  for (const auto& place : places) {
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(place.where) + " \"" + text + "\"");
      nlohmann::ordered_json config = DefaultConfig();
      place.edit(config, text);
      const std::string standIn = ConfigDocument::Check(config);
      std::string reason;
      const bool gameReads = GameTakesConfig(config, reason);
      // An empty message from the check means the configuration passes.
      EXPECT_EQ(standIn.empty(), gameReads) << "stand-in: " << standIn << "; game: " << reason;
    }
  }
}

TEST(NumberTextTest, AnAllAmountMinimumBeyondFloatRangeIsAStartError) {
  TempFolder folder;
  // 1e39 and -1e39 fit a double but not a float, whose limit is about 3.4e38, and 1e400 does not
  // even fit a double. All three must surface as the same error type, whichever step notices them.
  for (const char* minimum : {"1e39", "-1e39", "1e400"}) {
    SCOPED_TRACE(minimum);
    const std::filesystem::path file = folder.Path() / "rules.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it. Opening it again for the next value empties it first.
    std::ofstream(file) << R"({"allAmountMinimum": {"USD": )" << minimum << "}}";
    EXPECT_THROW(ReviewRules::Load(file), StartError);
  }
  std::ofstream(folder.Path() / "rules.json") << R"({"allAmountMinimum": {"USD": 2.5}})";
  // 2.5 has an exact binary form, so comparing for equality is sound here.
  EXPECT_EQ(ReviewRules::Load(folder.Path() / "rules.json").allAmountMinimum.at("USD"), 2.5f);
}

}  // namespace
}  // namespace Services::Testing
