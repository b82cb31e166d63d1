/*
 * Exercises cash rules that ParseCashRule builds from texts of the form "start,min,max". A rule
 * reads the accumulated amount from its source on each GetNextValueLimit call, so a test can
 * change the fake source and see the same rule move to another band. Unreadable bands, the two
 * rule kinds and the debug line of a pick are covered as well.
 */
#include "sdk/redeem/ConfigParser.h"
#include "sdk/redeem/CostTotalCashRule.h"

#include "platform/log/Log.h"
#include "sdk/redeem/RdmBase.h"
#include "tests/sdk/redeem/FakeCashSource.h"

#include <gtest/gtest.h>

namespace RdmNS {
namespace {

using Testing::FakeCashSource;

CashRule Bands(const char* name, std::vector<std::optional<std::string>> texts) { return CashRule{name, std::move(texts)}; }

struct BandCase {
  float accumulated;
  float expectedMin;
  float expectedMax;
};

// Parses once and then changes the amount under the same rule. The source is declared before the
// rule, so it is destroyed after it.
void ExpectRanges(const CashRule& rule, const std::vector<BandCase>& cases) {
  FakeCashSource source;
  const auto cashRule = ConfigParser::ParseCashRule("USD", rule, source);
  // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
  ASSERT_TRUE(cashRule);
  for (const BandCase& c : cases) {
    source.cash["USD"] = c.accumulated;
    const auto range = cashRule->GetNextValueLimit();
    ASSERT_TRUE(range) << c.accumulated;
    EXPECT_EQ(range->minLimit, c.expectedMin) << "at " << c.accumulated;
    EXPECT_EQ(range->maxLimit, c.expectedMax) << "at " << c.accumulated;
  }
}

// A band's start belongs to the band: 99.99 stays in the first and 100 moves to the second. In the
// out-of-order rule, 150 stops at the start of 200 and never reaches the band at 100, while 250
// passes both later bands and takes the last one.
TEST(CashRuleTest, BandsArePickedByWalkingForward) {
  ExpectRanges(Bands("cost_total", {"0,0.5,1", "100,0.01,0.05"}),
               {{0, 0.5f, 1}, {99.99f, 0.5f, 1}, {100, 0.01f, 0.05f}, {5000, 0.01f, 0.05f}, {-3, 0.5f, 1}});
  // The first band's own start is never compared.
  ExpectRanges(Bands("cost_total", {"50,1,2"}), {{0, 1, 2}, {50, 1, 2}, {1e6f, 1, 2}});
  // Out of order: the walk stops at the first band that starts above the amount.
  ExpectRanges(Bands("cost_total", {"0,1,2", "200,0.1,0.2", "100,0.5,0.6"}),
               {{150, 1, 2}, {199, 1, 2}, {200, 0.5f, 0.6f}, {250, 0.5f, 0.6f}});
  // Blanks around the numbers are accepted; parts after the third are ignored.
  ExpectRanges(Bands("cost_total", {" 0 , 3 , 4 ,9", "\t10,5,6"}), {{9, 3, 4}, {10, 5, 6}});
}

// Three of the five texts are dropped, one with two parts, one null and one with a start that is
// no number, which gives the three warnings. With the band at 100 gone, 150 still falls in the
// first band, since the next start is 300.
TEST(CashRuleTest, UnreadableBandsAreLoggedAndSkipped) {
  Engine::Log::ClearRecent();
  ExpectRanges(Bands("cost_total", {"0,1,2", "100,0.5", std::nullopt, "x,1,2", "300,7,8"}),
               {{0, 1, 2}, {150, 1, 2}, {300, 7, 8}});
  EXPECT_EQ(Engine::Log::RecentCount(Engine::LogLevel::Warning), 3u);
  EXPECT_TRUE(Engine::Log::RecentContains("parse the cash rule with exception:"));

  FakeCashSource source;
  // With no readable band there is still a rule object, but it has no range to give; callers have
  // to check both.
  const auto empty = ConfigParser::ParseCashRule("USD", Bands("cost_total", {"broken"}), source);
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->GetNextValueLimit().has_value());
}

TEST(CashRuleTest, KindsMeasureTheirOwnFigureAndTagTheRange) {
  FakeCashSource source;
  source.cash["USD"] = 150;     // everything credited
  source.randCash["USD"] = 20;  // only what random coin rules credited
  // With these bands the two figures land apart: 150 passes the start at 100 and gives a minimum
  // of 0.5, while 20 stays in the first band and gives 1.
  const CashRule bands{"", {"0,1,2", "100,0.5,0.6"}};
  struct Case {
    const char* name;
    CashRuleManagerType type;
    float min;
  };
  const Case cases[] = {{"cost_total", CashRuleManagerType::CostTotalCashRule, 0.5f},
                        {"rand_cost_total", CashRuleManagerType::RandCostTotalCashRule, 1}};
  for (const Case& c : cases) {
    CashRule rule = bands;
    rule.name = c.name;
    const auto cashRule = ConfigParser::ParseCashRule("USD", rule, source);
    ASSERT_TRUE(cashRule) << c.name;
    const auto range = cashRule->GetNextValueLimit();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->cashRuleManagerType, c.type);
    EXPECT_EQ(static_cast<int>(range->cashRuleManagerType), static_cast<int>(c.type));
    EXPECT_EQ(range->minLimit, c.min) << c.name;
  }
  // Kind names match whole and with exact case. Any other name, or a null one, yields no rule at
  // all.
  for (const char* unknown : {"Cost_total", "", "rand"}) {
    EXPECT_EQ(ConfigParser::ParseCashRule("USD", CashRule{unknown, {"0,1,2"}}, source), nullptr) << unknown;
  }
  EXPECT_EQ(ConfigParser::ParseCashRule("USD", CashRule{std::nullopt, {"0,1,2"}}, source), nullptr);
}

TEST(CashRuleTest, PickLineGoesToTheModuleLog) {
  FakeCashSource source;
  source.cash["USD"] = 120;
  const auto cashRule = ConfigParser::ParseCashRule("USD", CashRule{"cost_total", {"0,0.5,1", "100,0.01,0.05"}}, source);
  // Cleared after parsing, so the line found below can only come from the pick itself.
  Engine::Log::ClearRecent();
  RdmBase::SetDebug(true);
  cashRule->GetNextValueLimit();
  RdmBase::SetDebug(false);
  // The amount in the line is the start of the picked band, 100, not the 120 accumulated.
  EXPECT_TRUE(Engine::Log::RecentContains("rdm:pick CostTotalCashRule params amount:100[0.01,0.05]"));
}

}  // namespace
}  // namespace RdmNS
