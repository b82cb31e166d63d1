// The two per-currency notices: their exact texts, their own instance per currency and their
// opening and closing animation.
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "tests/reward/submit/SubmitScene.h"

#include <gtest/gtest.h>

#include <any>
#include <set>
#include <string>

namespace SubmitTests {
namespace {

using RedeemNoticesTest = SubmitScene;

constexpr CurrencyName Currencies[] = {CurrencyName::USD, CurrencyName::Amazon, CurrencyName::GIFT};

// The stand-in's first USD card is worth 10. Written out byte by byte: a line feed in the notice;
// carriage return and line feed pairs and two no-break spaces (C2 A0) in the rules.
constexpr std::string_view CashNotEnoughText = "At least $10.00 to cash out!\x0A" "Enjoy it!";
constexpr std::string_view RulesText =
    "1. Cash reward\xC2\xA0will be\xC2\xA0obtained when assigned level passed.\x0D\x0A\x0D\x0A"
    "2. Cash reward will continue to accumulate, and can be cashed out or exchange Amazon Gift Card when the "
    "total cash reward balance reaches 10.00 USD.\x0D\x0A\x0D\x0A"
    "3. The cash reward can be cashed out by PayPal or exchange Amazon Gift Card after it reaches the cash-out "
    "standard.";

TEST_F(RedeemNoticesTest, EveryCurrencysNoticesCarryTheExactTexts) {
  ASSERT_EQ(RdmSdkManager::PPCashOutValue(), "10.00");
  for (const CurrencyName currency : Currencies) {
    SCOPED_TRACE(std::string(ToName(currency)));
    auto& notice = RdmReusePanelManager::GetPanel<RedeemCashNotEnoughPanel>(currency);
    auto& rules = RdmReusePanelManager::GetPanel<RedeemRulesPanel>(currency);
    notice.Show();
    rules.Show();
    EXPECT_EQ(notice.DesText()->GetText(), CashNotEnoughText);
    EXPECT_EQ(rules.DesText()->GetText(), RulesText);
    notice.OnOkBtnBtnClick();
    rules.OnCloseBtnBtnClick();
  }
}

// One instance per currency, each in its currency's art.
TEST_F(RedeemNoticesTest, EachCurrencyHasItsOwnNotices) {
  std::set<const Nubo::UIPanel*> instances;
  for (const CurrencyName currency : Currencies) {
    SCOPED_TRACE(std::string(ToName(currency)));
    auto& notice = RdmReusePanelManager::GetPanel<RedeemCashNotEnoughPanel>(currency);
    auto& rules = RdmReusePanelManager::GetPanel<RedeemRulesPanel>(currency);
    instances.insert(&notice);
    instances.insert(&rules);
    notice.Show();
    rules.Show();
    const std::string suffix = "_" + std::string(ToName(currency));
    for (const Engine::Image* image : {notice.BackImg(), notice.OkBtnImg(), rules.BackImg(), rules.CloseBtnImg()}) {
      ASSERT_NE(image->Sprite(), nullptr);
      EXPECT_TRUE(image->Sprite()->Name().ends_with(suffix)) << image->Sprite()->Name();
    }
    notice.OnOkBtnBtnClick();
    rules.OnCloseBtnBtnClick();
  }
  EXPECT_EQ(instances.size(), 6u);
}

enum class Notice { CashNotEnough, Rules };

struct AnimationCase {
  Notice notice;
  CurrencyName currency;
};

class NoticeAnimation : public SubmitScene, public ::testing::WithParamInterface<AnimationCase> {
 protected:
  Nubo::UIPanel& Panel() {
    if (GetParam().notice == Notice::Rules) return RdmReusePanelManager::GetPanel<RedeemRulesPanel>(GetParam().currency);
    return RdmReusePanelManager::GetPanel<RedeemCashNotEnoughPanel>(GetParam().currency);
  }
  Engine::GameObject& Child(const char* path) { return *Panel().GetGameObject().FindChild(path); }
  float BlackAlpha() { return Child("Black").GetComponent<Engine::Image>()->Alpha(); }
  float BackScale() { return Child("Back").LocalScale().x; }
  Engine::GameObject& CloseButton() {
    return Child(GetParam().notice == Notice::Rules ? "Back/CloseBtn" : "Back/OkBtn");
  }
};

// Fades in and pops up; closing counts as hidden at once and calls back once, when the box has
// shrunk away; a real tap on its button closes it.
TEST_P(NoticeAnimation, OpensWithAFadeAndAScaleAndClosesWhenTheBoxHasShrunk) {
  Nubo::UIPanel& panel = Panel();
  panel.Show();
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
  EXPECT_FLOAT_EQ(BackScale(), 0.f);
  Run(0.15f);
  EXPECT_GT(BlackAlpha(), 0.2f);
  EXPECT_LT(BlackAlpha(), 0.75f);
  EXPECT_GT(BackScale(), 0.2f);
  Run(0.35f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.8f);
  EXPECT_FLOAT_EQ(BackScale(), 1.f);

  int hides = 0;
  panel.OnPanelHide([&hides](const std::any&) { ++hides; });
  Tap(CloseButton());
  EXPECT_FALSE(panel.isShowIng);
  Tap(CloseButton());  // a second tap on the closing box changes nothing
  Run(0.15f);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf()) << "still closing";
  EXPECT_EQ(hides, 0);
  EXPECT_LT(BlackAlpha(), 0.8f);
  Run(0.25f);
  EXPECT_FALSE(panel.GetGameObject().ActiveSelf());
  EXPECT_EQ(hides, 1);
  EXPECT_FLOAT_EQ(BackScale(), 0.f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.f);
  Run(0.5f);
  EXPECT_EQ(hides, 1);
}

// Showing again while it closes cancels the close: no callback, back to fully open.
TEST_P(NoticeAnimation, ShowingDuringTheCloseCancelsIt) {
  Nubo::UIPanel& panel = Panel();
  panel.Show();
  Run(0.5f);
  int hides = 0;
  panel.OnPanelHide([&hides](const std::any&) { ++hides; });
  panel.Hide();
  Run(0.2f);
  panel.Show();
  Run(0.6f);
  EXPECT_TRUE(panel.GetGameObject().ActiveSelf());
  EXPECT_FLOAT_EQ(BackScale(), 1.f);
  EXPECT_FLOAT_EQ(BlackAlpha(), 0.8f);
  EXPECT_EQ(hides, 0);
}

INSTANTIATE_TEST_SUITE_P(Notices, NoticeAnimation,
                         ::testing::Values(AnimationCase{Notice::CashNotEnough, CurrencyName::USD},
                                           AnimationCase{Notice::CashNotEnough, CurrencyName::Amazon},
                                           AnimationCase{Notice::Rules, CurrencyName::USD},
                                           AnimationCase{Notice::Rules, CurrencyName::GIFT}));

}  // namespace
}  // namespace SubmitTests
