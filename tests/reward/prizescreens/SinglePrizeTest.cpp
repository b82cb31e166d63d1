// The single prize of modes 2 and 3 in the game scene's setup: the single-prize center with its
// calendar and achievements, the gift detail screen, and the entry strip's prize entry.
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/daily/PrizeCenterDailyRewardPanel.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/GiftDetailConditionUI.h"
#include "reward/prizescreens/GiftDetailPanel.h"
#include "reward/prizescreens/PrizeCenter2AchievementPanel.h"
#include "reward/prizescreens/PrizeCenter2LongTaskUI.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeCenter2Panel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizePuzzleCountLabel.h"
#include "reward/submit/SubmitAddressInfoPanel.h"
#include "reward/submit/SubmitResultPanel.h"
#include "reward/tasks/RdmTaskManager.h"
#include "reward/wallet/RdmEntryCenterPanel.h"
#include "sdk/ads/PlovexAd.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"
#include "tests/reward/prizescreens/PrizeScene.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace PrizeScreenTests {
namespace {

class SinglePrizeTest : public PrizeScene {
 protected:
  void SetUp() override {
    PrizeScene::SetUp();
    RdmEntryCenterPanel::ShowPanel();
    Run(0.1f);
  }
  static void SetMode(int mode) { PrizeCenterManager::Instance()->prizeMode = mode; }
  static bool EntryShown() { return Shown("RdmEntryCenterPanel/PrizeEntryBtn"); }
  static void MarkSinglePrizeRedeemed() { Engine::Prefs::SetInt("SinglePrizeRedeemStatePrefKey", 1); }
  // Plays one rewarded video through the ads facade, watched to the end.
  void WatchVideo() {
    PlovexNS::RdmSdkAdvertisement::instance()->ShowRewardVideo("wheel", [] {});
    ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
    EndVideo(true);
    ASSERT_TRUE(RunUntil([] { return PlovexNS::PlovexAd::instance().HasReward(); }));
  }
};

// Every screen builds from its shipped template and opens in each mode without a logged error
// (an unknown field, a missing picture or reference would be one).
TEST_F(SinglePrizeTest, EveryScreenOpensWithoutAnError) {
  for (const int mode : {1, 2, 3}) {
    SetMode(mode);
    for (const char* name : {"PrizeCenterPanel", "PrizeLuckyDrawPanel", "PrizeCenter2Panel", "PrizeCenter2LuckyDrawPanel",
                             "PrizeCenter2AchievementPanel", "GiftDetailPanel"}) {
      Nubo::UIPanel& panel = *Nubo::UIManager::Instance().FindPanel(name);
      panel.Show({});
      Run(0.5f);
      panel.Hide();
      Run(0.1f);
    }
  }
  for (const Engine::LogEntry& entry : Engine::Log::Recent()) {
    EXPECT_NE(entry.level, Engine::LogLevel::Error) << entry.text;
  }
}

// The entry strip opens the screen of the prize center's mode.
TEST_F(SinglePrizeTest, TheEntryOpensTheScreenOfTheMode) {
  struct Case {
    int mode;
    const char* shown;
  };
  for (const Case& c : {Case{1, "PrizeCenterPanel"}, Case{2, "PrizeCenter2Panel"}, Case{3, "GiftDetailPanel"}}) {
    SCOPED_TRACE(c.mode);
    SetMode(c.mode);
    Tap(Find("RdmEntryCenterPanel/PrizeEntryBtn"));
    Run(0.5f);
    EXPECT_EQ(Nubo::UIManager::Instance().ShownPanelNames().size(), c.mode == 2 ? 3u : 2u);
    EXPECT_TRUE(Nubo::UIManager::Instance().FindPanel(c.shown)->isShowIng);
    Nubo::UIManager::Instance().FindPanel(c.shown)->Hide();
    PrizeCenterDailyRewardPanel::Panel().Hide();
    Run(1.f);
  }
}

// Mode 2's progress and redeem button: full bar and both numbers past the target, REDEEM only
// once the pieces are there; shown with the calendar below, which the back button hides too.
TEST_F(SinglePrizeTest, TheSinglePrizeCenterShowsItsProgressWithTheCalendar) {
  struct Case {
    float pieces;
    const char* count;
    float fill;
    bool interactable;
  };
  SetMode(2);
  for (const Case& c : {Case{4.f, "4/10", 0.4f, false}, Case{10.f, "10/10", 1.f, true}, Case{12.f, "12/10", 1.f, true}}) {
    SCOPED_TRACE(c.count);
    SetCash(CurrencyName::GIFT, c.pieces);
    PrizeCenter2Panel& center = PrizeCenter2Panel::ShowPanel();
    Run(0.2f);
    EXPECT_EQ(center.PrizeProgressTextText()->GetText(), c.count);
    EXPECT_NEAR(center.PrizeProgressFillImg()->FillAmount(), c.fill, 1e-5f);
    EXPECT_EQ(center.RedeemPrizeBtnTextText()->GetText(), "REDEEM");
    EXPECT_EQ(center.RedeemPrizeBtnBtn->IsInteractable(), c.interactable);
    EXPECT_TRUE(PrizeCenterDailyRewardPanel::Panel().isShowIng);
    Tap(center.BackBtnBtn->GetGameObject());
    Run(1.f);
    EXPECT_FALSE(center.isShowIng);
    EXPECT_FALSE(PrizeCenterDailyRewardPanel::Panel().isShowIng);
  }
}

// Arriving pieces move the open center's bar: it follows the displayed balance.
TEST_F(SinglePrizeTest, TheOpenCenterFollowsArrivingPieces) {
  SetMode(2);
  PrizeCenter2Panel& center = PrizeCenter2Panel::ShowPanel();
  Run(0.2f);
  EXPECT_EQ(center.PrizeProgressTextText()->GetText(), "0/10");
  SetCash(CurrencyName::GIFT, 7.f);
  EXPECT_EQ(center.PrizeProgressTextText()->GetText(), "7/10");
}

// Redeemed: modes 2 and 3 show REDEEMED, never interactable whatever the pieces or conditions,
// and the entry strip's prize entry goes.
TEST_F(SinglePrizeTest, ARedeemedSinglePrizeReadsRedeemedAndHidesTheEntry) {
  SetCash(CurrencyName::GIFT, 50.f);
  WatchVideo();
  WatchVideo();
  MarkSinglePrizeRedeemed();
  ASSERT_TRUE(EntryShown());
  SetMode(2);
  PrizeCenter2Panel& center = PrizeCenter2Panel::ShowPanel();
  Run(0.2f);
  EXPECT_EQ(center.RedeemPrizeBtnTextText()->GetText(), "REDEEMED");
  EXPECT_FALSE(center.RedeemPrizeBtnBtn->IsInteractable());
  EXPECT_FALSE(EntryShown());
  center.Hide();

  Find("RdmEntryCenterPanel/PrizeEntryBtn").SetActive(true);
  SetMode(3);
  GiftDetailPanel& gift = GiftDetailPanel::ShowPanel();
  Run(0.5f);
  for (const auto& row : gift.ConditionUis()) EXPECT_TRUE(row->IsAchieved());
  EXPECT_EQ(gift.RedeemBtnTextText()->GetText(), "REDEEMED");
  EXPECT_FALSE(gift.RedeemBtnBtn->IsInteractable());
  EXPECT_FALSE(EntryShown());
}

// Mode 2 redeemed through the address form: REDEEMED at once, the entry hidden, the result box.
TEST_F(SinglePrizeTest, RedeemingTheSinglePrizeAsksForTheAddress) {
  SetMode(2);
  SetCash(CurrencyName::GIFT, 10.f);
  PrizeCenter2Panel& center = PrizeCenter2Panel::ShowPanel();
  Run(0.2f);
  center.RedeemPrizeBtnBtn->Press();
  Run(0.5f);
  SubmitAddress();
  EXPECT_EQ(Engine::Prefs::GetInt("SinglePrizeRedeemStatePrefKey", 0), 1);
  EXPECT_EQ(center.RedeemPrizeBtnTextText()->GetText(), "REDEEMED");
  EXPECT_FALSE(center.RedeemPrizeBtnBtn->IsInteractable());
  EXPECT_FALSE(EntryShown());
  EXPECT_TRUE(SubmitResultPanel::Panel().isShowIng);
}

// Mode 3: a row per condition of the GIFT card, named for scripts, with its text and progress;
// REDEEM once every condition is met (here after two reward ads), then the address form.
TEST_F(SinglePrizeTest, TheGiftDetailScreenListsTheConditionsAndRedeemsWhenAllAreMet) {
  SetMode(3);
  GiftDetailPanel& gift = GiftDetailPanel::ShowPanel();
  Run(0.5f);
  ASSERT_EQ(gift.ConditionUis().size(), 2u);
  const GiftDetailConditionUI& days = *gift.ConditionUis()[0];
  const GiftDetailConditionUI& ads = *gift.ConditionUis()[1];
  EXPECT_EQ(days.GetGameObject().Name(), "GiftCondition_0");
  EXPECT_EQ(ads.GetGameObject().Name(), "GiftCondition_1");
  EXPECT_EQ(days.desText->GetText(), "Active 1 days");
  EXPECT_EQ(ads.desText->GetText(), "Watch 2 reward ads");
  EXPECT_EQ(ads.progressPercentText->GetText(), "0/2");
  EXPECT_FALSE(ads.IsAchieved());
  EXPECT_EQ(gift.RedeemBtnTextText()->GetText(), "REDEEM");
  EXPECT_FALSE(gift.RedeemBtnBtn->IsInteractable());
  gift.Hide();
  Run(0.5f);

  WatchVideo();
  WatchVideo();
  GiftDetailPanel::ShowPanel();
  Run(0.5f);
  EXPECT_EQ(gift.ConditionUis().size(), 2u) << "later shows update the rows made on the first";
  EXPECT_EQ(ads.progressPercentText->GetText(), "2/2");
  EXPECT_NEAR(ads.progressFill->FillAmount(), 1.f, 1e-5f);
  EXPECT_TRUE(gift.RedeemBtnBtn->IsInteractable());
  Tap(gift.RedeemBtnBtn->GetGameObject());
  SubmitAddress();
  EXPECT_EQ(gift.RedeemBtnTextText()->GetText(), "REDEEMED");
  EXPECT_FALSE(gift.RedeemBtnBtn->IsInteractable());
  EXPECT_FALSE(EntryShown());
}

// The achievements: each long task's description, progress and offer; Claim once completed,
// after a video: the offer is paid, the task is claimed and saved, the item reads "Claimed".
TEST_F(SinglePrizeTest, AnAchievementIsClaimedOnceAfterAVideo) {
  SetMode(2);
  PrizeCenter2AchievementPanel& achievements = PrizeCenter2AchievementPanel::ShowPanel();
  Run(0.5f);
  PrizeCenter2LongTaskUI& videos = *achievements.longTaskUis[0];
  ASSERT_NE(videos.Task(), nullptr);
  EXPECT_EQ(videos.Task()->id, "Long_WatchVideo_1");
  EXPECT_EQ(videos.taskDesText->GetText(), videos.Task()->Description());
  EXPECT_FALSE(videos.claimBtn->IsInteractable());
  ASSERT_TRUE(videos.Result().has_value() && videos.Result()->canShow);
  EXPECT_EQ(videos.valueText->GetText(), "X" + CurrencyManager::CovertToDisplayString(videos.Result()->value));
  achievements.Hide();

  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::WatchVideo, 50);
  PrizeCenter2AchievementPanel::ShowPanel();
  Run(0.5f);
  EXPECT_NEAR(videos.progressFillImage->FillAmount(), 1.f, 1e-5f);
  ASSERT_TRUE(videos.claimBtn->IsInteractable());
  const float offer = videos.Result()->value;
  Tap(videos.claimBtn->GetGameObject());
  ASSERT_TRUE(RunUntil([this] { return VideoShowing(); }));
  EndVideo(true);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::GIFT), offer);
  EXPECT_TRUE(videos.Task()->isClaimed);
  EXPECT_EQ(videos.claimBtnText->GetText(), "Claimed");
  EXPECT_FALSE(videos.claimBtn->IsInteractable());
  bool stored = false;
  for (const auto& task : RewardTaskTests::Stored(RdmTaskManager::TaskJsonPrefKey)) {
    if (task["id"] != "Long_WatchVideo_1") continue;
    stored = true;
    EXPECT_TRUE(task["isClaimed"].get<bool>()) << "the claim is saved";
  }
  EXPECT_TRUE(stored);
}

// The entry's puzzle count follows the pieces of the mode: every prize currency once in mode 1,
// the single prize's currency otherwise.
TEST_F(SinglePrizeTest, ThePuzzleCountCountsThePiecesOfTheMode) {
  struct Case {
    int mode;
    CurrencyName single;
    const char* shown;
  };
  PrizeCenterManager& manager = *PrizeCenterManager::Instance();
  PrizeConfig cashPrize = manager.prizeConfigs.back();
  cashPrize.currencyName = CurrencyName::USD;
  manager.prizeConfigs.push_back(cashPrize);
  SetCash(CurrencyName::GIFT, 7.f);
  SetCash(CurrencyName::USD, 2.f);
  SetCash(CurrencyName::Amazon, 4.f);
  for (const Case& c : {Case{1, CurrencyName::GIFT, "9 pcs"}, Case{2, CurrencyName::GIFT, "7 pcs"},
                        Case{2, CurrencyName::Amazon, "4 pcs"}}) {
    SCOPED_TRACE(c.shown);
    SetMode(c.mode);
    manager.singlePrizeCurrencyName = c.single;
    Engine::GameObject& label = Engine::GameObject::Create("PrizePuzzleCount");
    label.SetParent(&Find("RdmEntryCenterPanel/PrizeEntryBtn"), false);
    label.AddComponent<Engine::RectTransform>();
    const auto& text = label.AddComponent<Engine::Text>();
    label.AddComponent<PrizePuzzleCountLabel>();
    Run(0.1f);
    EXPECT_EQ(text.GetText(), c.shown);
    Engine::GameObject::Destroy(label.Self());
    Run(0.1f);
  }
  SetMode(1);
  Engine::GameObject& label = Engine::GameObject::Create("PrizePuzzleCount");
  const auto& text = label.AddComponent<Engine::Text>();
  label.AddComponent<PrizePuzzleCountLabel>();
  Run(0.1f);
  SetCash(CurrencyName::GIFT, 10.f);
  EXPECT_EQ(text.GetText(), "12 pcs") << "it follows the displayed balances";
}

// On a squat screen (height / width below 1.44) the gift detail window opens at 0.8.
class SquatGiftDetailTest : public SinglePrizeTest {
 protected:
  SquatGiftDetailTest() { screenSize = {1536.f, 2048.f}; }
};

TEST_F(SquatGiftDetailTest, TheWindowIsScaledToEightTenths) {
  SetMode(3);
  GiftDetailPanel& gift = GiftDetailPanel::ShowPanel();
  Run(0.6f);
  EXPECT_NEAR(gift.BackImg()->GetGameObject().LocalScale().x, 0.8f, 1e-4f);
  EXPECT_NEAR(gift.BackImg()->GetGameObject().LocalScale().y, 0.8f, 1e-4f);
}

}  // namespace
}  // namespace PrizeScreenTests
