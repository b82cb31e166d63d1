/*
 * Checks whether a popup may show for an event, and with which amount. The cash rule gives a
 * range, the event's pop rule decides by rate, interval or cooldown, and the coin rule supplies
 * the amount, either fixed or drawn. Draws and time come from the scripted environment, amounts
 * credited so far from the fake source. Interval and cooldown rules remember earlier popups, so
 * the order of CanShow calls within a test matters.
 */
#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/RdmPopManager.h"

#include "platform/log/Log.h"
#include "sdk/redeem/RdmBase.h"
#include "tests/sdk/redeem/FakeCashSource.h"
#include "tests/sdk/redeem/FakeEnvironment.h"

#include <gtest/gtest.h>

namespace RdmNS {
namespace {

using Testing::FakeCashSource;
using Testing::FakeEnvironment;

// The defaults describe a drawn, unhalved amount for FreePP. The param must not be a null pointer,
// as it is turned into a string.
PopRule Rule(const char* kind, const char* param, const char* event = "FreePP", const char* pick = "ad",
             const char* coinRule = "rand_coin", const char* coinNum = "") {
  return PopRule{kind, ToPickCondition(std::string(pick)), param, event, coinRule, coinNum};
}

// The default single band gives the range 0.5 to 1 at whatever amount has been accumulated.
CurrencyConfig Currency(std::vector<PopRule> rules, bool isFloat = true, const char* cashRule = "cost_total",
                        std::vector<std::optional<std::string>> bands = {"0,0.5,1"}) {
  CurrencyConfig config;
  config.currency = "USD";
  config.isFloat = isFloat;
  config.popRules = std::move(rules);
  config.cashRule = CashRule{cashRule, std::move(bands)};
  return config;
}

// The value defaults to zero, so a refusal listed without one also checks that no amount is
// reported.
struct Expected {
  bool canShow;
  std::string reason;
  float value = 0;
};

class PopRuleTest : public ::testing::Test {
 protected:
  // Runs decisions for FreePP and compares each with its expectation.
  void ExpectDecisions(CurrencyPopManager& manager, const std::vector<Expected>& expected,
                       const char* event = "FreePP") {
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Called exactly once per expectation, because a call may itself move the rule's state on.
      const CanShowResult result = manager.CanShow(event);
      EXPECT_EQ(result.canShow, expected[i].canShow) << "decision " << i << ": " << result.reason;
      EXPECT_EQ(result.reason, expected[i].reason) << "decision " << i;
      EXPECT_EQ(result.value, expected[i].value) << "decision " << i;
    }
  }

  FakeCashSource _source;
  // The functions handed out by Make point back to this object. Managers are locals of the test
  // bodies, so they are gone before the fixture is.
  FakeEnvironment _env;
};

// The draw has to be strictly below the rate. With a rate of 30, the draws 0 to 29 pass and 30 is
// refused; a rate of 0 refuses even a draw of 0, and 100 lets 99 through.
TEST_F(PopRuleTest, RateDrawsZeroToNinetyNineAndPassesBelowTheRate) {
  struct Case {
    const char* rate;
    int draw;
    bool passes;
  };
  const Case cases[] = {{"30", 0, true},  {"30", 29, true}, {"30", 30, false}, {"30", 99, false},
                        {"0", 0, false},  {"100", 99, true}, {"1", 0, true}};
  for (const Case& c : cases) {
    CurrencyPopManager manager(Currency({Rule("event_with_rate", c.rate)}), _source, _env.Make());
    // Scripting after the manager is built works because the queues are read at the moment of a
    // draw. Assigning also throws away an amount left over from a refused case.
    _env.ints = {c.draw};
    _env.floats = {0.75f};
    // The counter runs on across the cases, so only the difference says anything about this one.
    const int drawsBefore = _env.floatCalls;
    const CanShowResult result = manager.CanShow("FreePP");
    EXPECT_EQ(result.canShow, c.passes) << c.rate << " " << c.draw;
    if (c.passes) {
      EXPECT_EQ(result.value, 0.75f);
      EXPECT_EQ(result.reason, "");
      EXPECT_EQ(result.currency, "USD");
      EXPECT_EQ(result.coinRuleType, CoinRuleType::Rand);
    } else {
      EXPECT_EQ(result.reason, "block by rate " + std::to_string(c.draw) + " " + c.rate);
      EXPECT_EQ(_env.floatCalls, drawsBefore);  // no amount is drawn for a refusal
    }
  }
}

// The first request shows because nothing is pending yet. After it, two requests are refused, with
// the number still to skip in the reason, 2 and then 1, and the next one shows and starts the
// count again. Seven requests use just three amounts, as only the shown ones draw.
TEST_F(PopRuleTest, IntervalSkipsThatManyRequestsAfterAPopup) {
  CurrencyPopManager manager(Currency({Rule("event_with_interval", "2")}), _source, _env.Make());
  _env.floats = {0.6f, 0.7f, 0.8f};
  ExpectDecisions(manager, {{true, "", 0.6f},
                            {false, "block by interval 2"},
                            {false, "block by interval 1"},
                            {true, "", 0.7f},
                            {false, "block by interval 2"},
                            {false, "block by interval 1"},
                            {true, "", 0.8f}});
}

TEST_F(PopRuleTest, RefusedByValueTheIntervalNeverStartsAndARangeChangeLetsItShow) {
  // A fixed 1 under "cost_total" with upper end 1 is not below the end: -1, refused.
  CurrencyPopManager manager(
      Currency({Rule("event_with_interval", "3", "FreePP", "ad", "fixed_coin", "1")}, true, "cost_total",
               {"0,0.5,1", "10,0.5,5"}),
      _source, _env.Make());
  // Had the first refusal started the interval, the second reason would be "block by interval 3".
  ExpectDecisions(manager, {{false, "block by value -1"}, {false, "block by value -1"}});
  // Ten credited reaches the second band, whose upper end is 5. The fixed 1 is now below it, so
  // the popup shows, and only this starts the interval.
  _source.cash["USD"] = 10;
  ExpectDecisions(manager, {{true, "", 1}, {false, "block by interval 3"}});
}

// More than 60 seconds must have passed: t + 60 is still refused and t + 61 shows. The refusals in
// between do not push the end back, or t + 61 would be blocked too.
TEST_F(PopRuleTest, CooldownBlocksUpToAndIncludingTheIntervalEnd) {
  CurrencyPopManager manager(Currency({Rule("event_with_cooldown", "60")}), _source, _env.Make());
  const std::int64_t t = _env.nowSeconds;
  _env.floats = {0.5f, 0.5f};
  ExpectDecisions(manager, {{true, "", 0.5f}});
  for (const std::int64_t later : {t, t + 1, t + 60}) {
    _env.nowSeconds = later;
    ExpectDecisions(manager, {{false, "block by time " + std::to_string(t) + " 60 " + std::to_string(later)}});
  }
  _env.nowSeconds = t + 61;
  ExpectDecisions(manager, {{true, "", 0.5f}});
  // Only 39 seconds after the second popup. Measured from the first one it would have been
  // allowed.
  _env.nowSeconds = t + 100;  // the cooldown restarted at t + 61
  ExpectDecisions(manager, {{false, "block by time " + std::to_string(t + 61) + " 60 " + std::to_string(t + 100)}});
}

TEST_F(PopRuleTest, AmountsByCoinRulePickConditionAndCurrencyKind) {
  // The drawn field is scripted only for rows that do not use a fixed amount.
  struct Case {
    const char* what;
    const char* pick;
    const char* coinRule;
    const char* coinNum;
    bool isFloat;
    const char* cashKind;
    float drawn;
    bool canShow;
    float value;
    std::string reason;
  };
  // The zero check comes before the rounding: a draw of 0.4 in a whole-number currency shows with
  // value 0, while a draw of exactly 0 is refused. Halving also precedes the floor, so 5 becomes
  // 2.5 and then 2. A fixed 1 passes under "rand_cost_total" but gives -1 under "cost_total",
  // where it must be below the upper end of 1.
  const Case cases[] = {
      {"whole-number floors", "ad", "rand_coin", "", false, "cost_total", 3.7f, true, 3, ""},
      {"whole-number below one still shows", "direct", "rand_coin", "", false, "cost_total", 0.4f, true, 0, ""},
      {"double halves a fraction", "double", "rand_coin", "", true, "cost_total", 5, true, 2.5f, ""},
      {"double halves then floors", "double", "", "", false, "cost_total", 5, true, 2, ""},
      {"a zero draw is refused", "ad", "rand_coin", "", true, "cost_total", 0, false, 0, "block by value 0"},
      {"fixed under rand range", "ad", "fixed_coin", "1", true, "rand_cost_total", 0, true, 1, ""},
      {"fixed at the range end", "ad", "fixed_coin", "1", true, "cost_total", 0, false, 0, "block by value -1"},
      {"fixed below the range end", "nopop", "fixed_coin", "0.25", true, "cost_total", 0, true, 0.25f, ""},
      {"unknown coin rule draws", "ad", "Fixed_coin", "1", true, "cost_total", 0.9f, true, 0.9f, ""},
  };
  for (const Case& c : cases) {
    CurrencyPopManager manager(
        Currency({Rule("event_with_rate", "100", "FreePP", c.pick, c.coinRule, c.coinNum)}, c.isFloat, c.cashKind),
        _source, _env.Make());
    // A draw of 0 against a rate of 100 always passes, so only the amount decides these cases.
    _env.ints = {0};
    _env.floats.clear();
    // The queue stays empty for fixed amounts, so a draw made by mistake is reported as
    // unscripted.
    if (std::string(c.coinRule) != "fixed_coin") _env.floats = {c.drawn};
    const CanShowResult result = manager.CanShow("FreePP");
    EXPECT_EQ(result.canShow, c.canShow) << c.what;
    EXPECT_EQ(result.value, c.value) << c.what;
    EXPECT_EQ(result.reason, c.reason) << c.what;
    if (c.canShow) {
      EXPECT_EQ(result.pickCondition, ToPickCondition(std::string(c.pick))) << c.what;
      EXPECT_EQ(result.isFloat, c.isFloat) << c.what;
    } else {
      // A refusal carries the default fields instead of those of the rule that refused. Its value
      // is 0 even when the reason names -1.
      EXPECT_EQ(result.pickCondition, PickCondition::direct) << c.what;
      EXPECT_EQ(result.coinRuleType, CoinRuleType::Unknow) << c.what;
      EXPECT_FALSE(result.currency.has_value()) << c.what;
    }
  }
}

// With 150 credited the band starting at 100 applies, and its limits 2 and 3 must reach the float
// source as the bounds of the draw.
TEST_F(PopRuleTest, TheDrawUsesTheRangeOfTheCashRule) {
  _source.cash["USD"] = 150;
  CurrencyPopManager manager(Currency({Rule("event_with_rate", "100")}, true, "cost_total", {"0,0.5,1", "100,2,3"}),
                             _source, _env.Make());
  _env.ints = {0};
  _env.floats = {2.5f};
  manager.CanShow("FreePP");
  EXPECT_EQ(_env.lastRange, (std::pair<float, float>{2, 3}));
}

TEST_F(PopRuleTest, UnknownEventLeavesOtherRulesUntouchedButStillPicksTheBand) {
  CurrencyPopManager manager(Currency({Rule("event_with_interval", "1", "LevelPP")}), _source, _env.Make());
  Engine::Log::ClearRecent();
  RdmBase::SetDebug(true);
  // No draw is scripted yet, so a decision that drew anything for an unknown event would fail
  // here. The debug switch is on because the pick is logged only then.
  ExpectDecisions(manager, {{false, "not found this event pop manager"}}, "FreePP");
  RdmBase::SetDebug(false);
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:pick CostTotalCashRule"));
  _env.floats = {0.5f};
  ExpectDecisions(manager, {{true, "", 0.5f}, {false, "block by interval 1"}}, "LevelPP");
}

TEST_F(PopRuleTest, TheLastRuleForAnEventWinsAndUnknownKindsAreLeftOut) {
  // The rate of 0 would refuse each request, so a popup proves that the interval rule has replaced
  // it. No integer is scripted either, which would expose a rate draw.
  CurrencyPopManager manager(Currency({Rule("event_with_rate", "0"), Rule("event_with_interval", "5"),
                                       Rule("event_with_rates", "100", "LevelPP")}),
                             _source, _env.Make());
  _env.floats = {0.5f};
  ExpectDecisions(manager, {{true, "", 0.5f}, {false, "block by interval 5"}});
  ExpectDecisions(manager, {{false, "not found this event pop manager"}}, "LevelPP");
}

// Three gaps with three reasons: a currency that is not configured, one whose cash rule has an
// unknown name, and one whose rule exists but has no readable band.
TEST_F(PopRuleTest, CurrencyAndCashRuleGaps) {
  RdmConfig config;
  config.isSuccess = true;
  config.SetCurrency(Currency({Rule("event_with_rate", "100")}, true, "no_such_rule"));
  CurrencyConfig gift = Currency({Rule("event_with_rate", "100")}, false, "cost_total", {"broken"});
  // The helper names each currency USD; without a new name this one would replace the first.
  gift.currency = "GIFT";
  config.SetCurrency(gift);
  RdmPopManager manager(config, _source, _env.Make());
  EXPECT_EQ(manager.CanShow("Amazon", "FreePP").reason, "not find this currency Amazon");
  EXPECT_EQ(manager.CanShow("USD", "FreePP").reason, "no cash rule for currency USD");
  EXPECT_EQ(manager.CanShow("GIFT", "FreePP").reason, "no cash rule band for currency GIFT");
  // All three refusals come before the rate is drawn.
  EXPECT_EQ(_env.intCalls, 0);
}

TEST_F(PopRuleTest, RulesWhoseNumbersDoNotReadCannotBeBuilt) {
  // The cooldown entry is built directly because the helper cannot pass a missing param. An empty
  // coin number is an error only for "fixed_coin"; the other tests leave it empty for drawn
  // amounts.
  const PopRule broken[] = {
      Rule("event_with_rate", "thirty"),
      Rule("event_with_interval", "1.5"),
      PopRule{"event_with_cooldown", PickCondition::ad, std::nullopt, "FreePP", "", ""},
      Rule("event_with_rate", "30", "FreePP", "ad", "fixed_coin", "lots"),
      Rule("event_with_rate", "30", "FreePP", "ad", "fixed_coin", ""),
  };
  for (const PopRule& rule : broken) {
    EXPECT_THROW(CurrencyPopManager(Currency({rule}), _source, _env.Make()), RdmRuleError) << *rule.param;
  }
  // An unknown kind is left out before its numbers are read.
  EXPECT_NO_THROW(CurrencyPopManager(Currency({Rule("other", "x")}), _source, _env.Make()));
}

TEST_F(PopRuleTest, DiagnosticTexts) {
  FakeEnvironment env;
  // Interval and cooldown both print their number as "interval", so only the leading name tells
  // them apart.
  EXPECT_EQ(ConfigParser::ParsePopRule(Rule("event_with_rate", "30"), env.Make())->ToString(),
            "EventWithRate[event:FreePP rate:30]");
  EXPECT_EQ(ConfigParser::ParsePopRule(Rule("event_with_interval", "2"), env.Make())->ToString(),
            "EventWithInterval[event:FreePP interval:2]");
  EXPECT_EQ(ConfigParser::ParsePopRule(Rule("event_with_cooldown", "60"), env.Make())->ToString(),
            "EventWithCoolDown[event:FreePP interval:60]");
}

}  // namespace
}  // namespace RdmNS
