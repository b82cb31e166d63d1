// The prize center's model over the shipped prizes and the stand-in's configuration: the
// prizes as data, random selections, progress and the redeemed states under their keys, the
// single prize's conditions, and the asking sequence through the real address form and result
// box.
#include "reward/prize/PrizeConditions.h"
#include "tests/reward/prize/PrizeScene.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cctype>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace PrizeTests {
namespace {

// Keeps the order of the prizes, so two draws can be compared as sequences and not just as sets.
std::vector<int> Ids(const std::vector<PrizeConfig>& prizes) {
  std::vector<int> ids;
  for (const PrizeConfig& prize : prizes) ids.push_back(prize.itemId);
  return ids;
}

// The digit check comes first, so std::stoi never meets text it would throw on, and six digits fit
// an int. Each half must reach 100000, which rules out a leading zero: "099999123456" fails
// because its first half is 99999.
bool IsReference(const std::string& text) {
  return text.size() == 12 && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) &&
         std::stoi(text.substr(0, 6)) >= 100000 && std::stoi(text.substr(6)) >= 100000;
}

using PrizeModelTest = PrizeScene;

TEST_F(PrizeModelTest, TheShippedPrizesAreDistinctPicturedAndCountedInGift) {
  const PrizeCenterManager& manager = Manager();
  EXPECT_EQ(FragmentTests::LoggedErrors(), "");
  EXPECT_EQ(manager.prizeMode, 1);
  EXPECT_EQ(manager.singlePrizeCurrencyName, CurrencyName::GIFT);
  ASSERT_EQ(manager.prizeConfigs.size(), 8u) << "at least as many as the mode-1 lucky draw's eight items";
  std::set<int> ids;
  std::set<std::string> names;
  // Held by address, so eight prizes with two pictures each give 16 entries only if no texture
  // object is shared.
  std::set<const Engine::Texture*> pictures;
  for (const PrizeConfig& prize : manager.prizeConfigs) {
    SCOPED_TRACE(prize.prizeName);
    ids.insert(prize.itemId);
    names.insert(prize.prizeName);
    ASSERT_NE(prize.prizeSprite, nullptr);
    ASSERT_NE(prize.puzzleSprite, nullptr);
    pictures.insert(prize.prizeSprite.get());
    pictures.insert(prize.puzzleSprite.get());
    EXPECT_EQ(prize.currencyName, CurrencyName::GIFT);
    EXPECT_FLOAT_EQ(prize.TargetValue(), 30.f) << "the first GIFT item of the configuration";
  }
  EXPECT_EQ(ids.size(), 8u);
  EXPECT_EQ(names.size(), 8u);
  EXPECT_EQ(pictures.size(), 16u);
}

// Draws all prizes and then three of them, twenty times over, comparing ids; a set as large as the
// draw means that nothing was repeated.
TEST_F(PrizeModelTest, RandomSelectionsDrawWithoutRepeats) {
  const PrizeCenterManager& manager = Manager();
  const std::size_t all = manager.prizeConfigs.size();
  std::set<std::vector<int>> orders;
  for (int draw = 0; draw < 20; ++draw) {
    const std::vector<int> ids = Ids(manager.GetRandomPrizeConfig(all));
    ASSERT_EQ(ids.size(), all);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), all) << "every prize exactly once";
    orders.insert(ids);
    const std::vector<int> three = Ids(manager.GetRandomPrizeConfig(3));
    EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
  }
  // Eight prizes have 40320 orders, so twenty identical draws from a working shuffle are
  // practically impossible.
  EXPECT_GT(orders.size(), 1u) << "in random order";
  EXPECT_TRUE(manager.GetRandomPrizeConfig(0).empty());
  // Zero is a valid request with an empty result, but one more than there are prizes throws and
  // does not return a shorter list.
  EXPECT_THROW(manager.GetRandomPrizeConfig(all + 1), std::out_of_range);
}

// The redeemed state is stored per currency and not per prize, so two different GIFT prizes must
// give the same answer in each row.
TEST_F(PrizeModelTest, ProgressAndTheRedeemedStateLiveUnderTheCurrencysKey) {
  PrizeCenterManager& manager = Manager();
  const PrizeConfig& prize = manager.prizeConfigs[0];
  const PrizeConfig& sameCurrency = manager.prizeConfigs[5];
  EXPECT_EQ(prize.RedeemedKey(), "IsPrizeRedeemedGIFT");
  struct Case {
    float balance;
    int stored;  // -1: no entry
    bool redeemed;
    bool canRedeem;
  };
  // The target is 30 pieces and reaching it exactly is enough: 29 cannot redeem, 30 can. Only a
  // stored 1 means redeemed; 0 and 2 count as not redeemed. The last row shows that a redeemed
  // prize stays so when the balance falls to 3.
  for (const Case& c : {Case{0.f, -1, false, false}, Case{29.f, -1, false, false}, Case{30.f, -1, false, true},
                        Case{45.f, 0, false, true}, Case{45.f, 2, false, true}, Case{45.f, 1, true, false},
                        Case{3.f, 1, true, false}}) {
    SCOPED_TRACE(std::to_string(c.balance) + " pieces, stored " + std::to_string(c.stored));
    SetBalance(CurrencyName::GIFT, c.balance);
    // Cleared in each round, so the rows marked -1 see a missing entry and not the value left by
    // the row before.
    Engine::Prefs::DeleteKey("IsPrizeRedeemedGIFT");
    if (c.stored >= 0) Engine::Prefs::SetInt("IsPrizeRedeemedGIFT", c.stored);
    EXPECT_FLOAT_EQ(prize.CurrentValue(), c.balance);
    EXPECT_EQ(prize.IsRedeemed(), c.redeemed);
    EXPECT_EQ(prize.CanRedeem(), c.canRedeem);
    EXPECT_EQ(sameCurrency.IsRedeemed(), c.redeemed) << "prizes of one currency share the state";
  }
  Engine::Prefs::DeleteKey("IsPrizeRedeemedGIFT");
  prize.SetToRedeemed();
  EXPECT_EQ(Engine::Prefs::GetInt("IsPrizeRedeemedGIFT"), 1);
  EXPECT_FALSE(PrizeCenterManager::IsSinglePrizeRedeemed()) << "the single prize has its own key";
}

TEST_F(PrizeModelTest, TheSinglePrizeCountsItsCurrencyAndReadsItsFirstItemsConditions) {
  PrizeCenterManager& manager = Manager();
  SetBalance(CurrencyName::GIFT, 30.f);
  EXPECT_FLOAT_EQ(manager.SinglePrizeCurrentValue(), 30.f);
  EXPECT_FLOAT_EQ(manager.SinglePrizeTargetValue(), 30.f);
  EXPECT_TRUE(manager.CanRedeemSinglePrize());
  PrizeCenterManager::SetSinglePrizeRedeemed();
  EXPECT_EQ(Engine::Prefs::GetInt("SinglePrizeRedeemStatePrefKey"), 1);
  EXPECT_FALSE(manager.CanRedeemSinglePrize()) << "redeemed, whatever the balance";
  // Removes the redeemed mark so that it does not carry over into the gift detail checks below.
  Engine::Prefs::DeleteKey("SinglePrizeRedeemStatePrefKey");

  // The stand-in's first GIFT item asks for level 5, which the gift detail never counts.
  const auto conditions = manager.SinglePrizeConditions();
  ASSERT_EQ(conditions.size(), 1u);
  EXPECT_EQ(conditions[0].name.value_or(""), "cp_level");
  EXPECT_FALSE(manager.CanRedeemGiftDetail());
  // The conditions follow the currency set at the time of the call, so changing the field is
  // enough to switch from one GIFT condition to two Amazon ones.
  manager.singlePrizeCurrencyName = CurrencyName::Amazon;  // active_day 1 and show_ad_number 5
  ASSERT_EQ(manager.SinglePrizeConditions().size(), 2u);
  EXPECT_FALSE(manager.CanRedeemGiftDetail()) << "no reward ads watched yet";
  // Five watched ads meet show_ad_number 5, which leaves active_day as the only condition that can
  // still decide the result.
  for (int i = 0; i < 5; ++i) RdmNS::RdmApi::IncShowAdNumber();
  // The number of active days comes from the API and is not set by the test, so the expected
  // answer is derived from it.
  EXPECT_EQ(RdmNS::RdmApi::GetDayActive() >= 1, manager.CanRedeemGiftDetail());
}

TEST_F(PrizeModelTest, ConditionsReadTheirCountersAndTexts) {
  for (int i = 0; i < 3; ++i) RdmNS::RdmApi::IncShowAdNumber();
  // Read once up front, because the test does not control this counter and needs it as the
  // expected progress.
  const int activeDays = RdmNS::RdmApi::GetDayActive();
  struct Case {
    const char* name;
    int required;
    int progress;
    const char* text;  // null: none
  };
  // The two show_ad_number rows sit on either side of the limit: 3 of 3 is achieved, 3 of 4 is
  // not. An unknown name has progress 0 and no text, yet with a required value of 0 it counts as
  // achieved, since 0 >= 0.
  for (const Case& c : {Case{"active_day", 2, activeDays, "Active 2 days"}, Case{"cp_level", 5, 0, "Rush level 5"},
                        Case{"cp_tollgate", 9, 0, "Rush level 9"}, Case{"show_ad_number", 3, 3, "Watch 3 reward ads"},
                        Case{"show_ad_number", 4, 3, "Watch 4 reward ads"}, Case{"invite_friends", 0, 0, nullptr}}) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.required));
    RdmNS::RdmItemCondition condition;
    condition.name = c.name;
    condition.value = c.required;
    EXPECT_EQ(PrizeConditions::CurrentProgress(condition), c.progress);
    EXPECT_EQ(PrizeConditions::IsAchieved(condition), c.progress >= c.required);
    // A condition without a text must give an empty optional; an empty string would not compare
    // equal.
    EXPECT_EQ(PrizeConditions::Text(condition), c.text != nullptr ? std::optional<std::string>(c.text) : std::nullopt);
  }
}

TEST_F(PrizeModelTest, TheReferenceIsTwelveDigitsOfTwoSixDigitHalves) {
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    const std::string reference = PrizeCenterManager::MakeSubmitReference();
    EXPECT_TRUE(IsReference(reference)) << reference;
    seen.insert(reference);
  }
  // A half can take up to 900000 values, so repeats should be very rare. The margin of ten
  // tolerates chance and still catches a generator that keeps returning a few values.
  EXPECT_GT(seen.size(), 190u);
}

// The asking sequence: the address form first; only its success marks the prize, then the
// screen's refresh runs and the result box shows the GIFT success with a reference.
TEST_F(PrizeModelTest, AskingRedeemsOnlyWhenTheAddressFormSucceeds) {
  // This is a copy, yet it sees the later change, because IsRedeemed reads the stored preference
  // and not a member of the prize.
  const PrizeConfig prize = Manager().prizeConfigs[2];
  int refreshes = 0;
  // Starts as true, so the check at the end passes only if the refresh ran and found the result
  // box closed.
  bool resultShownAtRefresh = true;
  const auto refresh = [&] {
    ++refreshes;
    resultShownAtRefresh = ResultBox().isShowIng;
  };

  PrizeCenterManager::AskForPrize(prize, refresh);
  Run(0.5f);
  ASSERT_TRUE(AddressForm().isShowIng);
  // The form can end in three ways: closed without a result, with false, or with true. The same
  // prize is asked for each time, so the first two must leave no mark that the third would
  // inherit.
  AddressForm().OnCloseBtnBtnClick();
  Run(0.5f);
  EXPECT_FALSE(prize.IsRedeemed()) << "closed: nothing handed back";
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(ResultBox().isShowIng);

  PrizeCenterManager::AskForPrize(prize, refresh);
  Run(0.5f);
  AddressForm().Hide(std::any(false));
  Run(0.5f);
  EXPECT_FALSE(prize.IsRedeemed()) << "a reported failure";
  EXPECT_EQ(refreshes, 0);

  PrizeCenterManager::AskForPrize(prize, refresh);
  Run(0.5f);
  AddressForm().Hide(std::any(true));  // what the form hands back on a valid submit
  Run(0.5f);
  EXPECT_TRUE(prize.IsRedeemed());
  EXPECT_EQ(refreshes, 1);
  EXPECT_FALSE(resultShownAtRefresh) << "the screen refreshes before the result box opens";
  ASSERT_TRUE(ResultBox().isShowIng);
  // The arguments are positional: currency, result type, reference. std::any_cast needs the exact
  // stored type, so a reference passed as a character pointer would throw here.
  const auto& args = ResultBox().Args;
  ASSERT_EQ(args.size(), 3u);
  EXPECT_EQ(std::any_cast<CurrencyName>(args[0]), CurrencyName::GIFT);
  EXPECT_EQ(std::any_cast<SubmitResultType>(args[1]), SubmitResultType::SubmitSuccess);
  EXPECT_TRUE(IsReference(std::any_cast<std::string>(args[2])));
  EXPECT_FALSE(PrizeCenterManager::IsSinglePrizeRedeemed());
}

// The mirror of the case above: the single prize's success must not mark the listed prizes,
// although they count in GIFT too. No refresh callback is given, and the result box must open all
// the same.
TEST_F(PrizeModelTest, AskingForTheSinglePrizeSetsItsOwnKey) {
  PrizeCenterManager::AskForSinglePrize();
  Run(0.5f);
  AddressForm().Hide(std::any(true));
  Run(0.5f);
  EXPECT_EQ(Engine::Prefs::GetInt("SinglePrizeRedeemStatePrefKey"), 1);
  EXPECT_FALSE(Manager().prizeConfigs[0].IsRedeemed());
  EXPECT_TRUE(ResultBox().isShowIng);
}

}  // namespace
}  // namespace PrizeTests
