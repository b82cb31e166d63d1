// The main calendar in the game scene's setup: it shows itself from the install's second focus
// gain on, offers day 1, and a sign-in asks for the FreePP cash popup, records "Day0" and today,
// and counts one ActiveDay task step; the next day offers day 2.
#include "platform/ui/Button.h"
#include "reward/popups/RdmCollectRewardPanel.h"
#include "reward/redeem/RdmReusePanelManager.h"
#include "reward/tasks/RdmTaskManager.h"
#include "tests/reward/daily/DailyScene.h"
#include "tests/reward/taskcenter/FragmentBlocks.h"

#include <gtest/gtest.h>

#include <string>

namespace DailyTests {
namespace {

using DailyManagerTest = DailyScene;

// Which of the main panel's days show their tick ("G"), their claim button ("T") or neither (".").
std::string ShownDays(DailyRewardPanel& panel) {
  std::string shown;
  for (int day = 1; day <= 7; ++day) {
    const std::string path = "Back/Days/Day" + std::to_string(day);
    const bool tick = panel.GetGameObject().FindChild(path + "/CheckImg")->ActiveSelf();
    const bool claim = panel.GetGameObject().FindChild(path + "/ClaimBtn")->ActiveSelf();
    shown += tick && claim ? '!' : tick ? 'G' : claim ? 'T' : '.';
  }
  return shown;
}

int ActiveDaySteps() { return RdmTaskManager::GetTask("Daily_ActiveDay_1").currentCount; }

TEST_F(DailyManagerTest, TheSecondFocusGainShowsDayOneAndASignInRecordsDay0) {
  AnswerTime(Noon);
  ASSERT_TRUE(WaitForToday());
  const std::string today = DateOf(Noon);
  EXPECT_EQ(Main().Today(), today);
  EXPECT_EQ(Main().Yesterday(), DateOf(Noon - std::chrono::hours(24)));
  EXPECT_TRUE(FragmentTests::LoggedErrors().empty()) << FragmentTests::LoggedErrors();

  FocusCycle();
  Run(0.5f);
  EXPECT_EQ(Engine::Prefs::GetInt("TryToShowDailyTimes"), 1);
  EXPECT_FALSE(MainPanel().isShowIng) << "the install's first occasion never shows the calendar";

  FocusCycle();
  Run(0.5f);
  EXPECT_EQ(Engine::Prefs::GetInt("TryToShowDailyTimes"), 2);
  ASSERT_TRUE(MainPanel().isShowIng);
  EXPECT_EQ(ShownDays(MainPanel()), "T......");
  const int stepsBefore = ActiveDaySteps();

  Tap(Child(MainPanel(), "Back/SignInBtn"));
  Run(0.6f);
  EXPECT_FALSE(MainPanel().isShowIng);
  EXPECT_FALSE(MainPanel().GetGameObject().ActiveSelf()) << "closed once its animation ended";
  EXPECT_TRUE(PopupShown(CurrencyName::USD)) << "the FreePP cash popup";
  EXPECT_EQ(Engine::Prefs::GetInt("Day0"), 1);
  EXPECT_EQ(Engine::Prefs::GetString("LastSignDay"), today);
  EXPECT_EQ(ActiveDaySteps(), stepsBefore + 1);
  EXPECT_FALSE(Main().CanSignIn());
  const float cash = Cash(CurrencyName::USD);
  Tap(*RdmReusePanelManager::GetPanel<RdmCollectRewardPanel>(CurrencyName::USD).GetGameObject().FindChild(
      "Back/NormalCollectBtn"));
  Run(1.5f);
  EXPECT_FLOAT_EQ(Cash(CurrencyName::USD), cash + 0.3f) << "the popup pays the day's cash";

  // Later the same day nothing is offered, however often the app comes back.
  FocusCycle();
  Run(0.5f);
  EXPECT_FALSE(MainPanel().isShowIng);

  // The next day the calendar offers day 2 and a claim button signs it too.
  AnswerTime(Noon + std::chrono::hours(24));
  FocusCycle();
  ASSERT_TRUE(RunUntil([&] { return MainPanel().isShowIng; }));
  Run(0.5f);
  EXPECT_EQ(Main().Today(), DateOf(Noon + std::chrono::hours(24)));
  EXPECT_EQ(ShownDays(MainPanel()), "GT.....");
  Tap(Child(MainPanel(), "Back/Days/Day2/ClaimBtn"));
  Run(0.6f);
  EXPECT_EQ(Engine::Prefs::GetInt("Day1"), 1);
  EXPECT_EQ(ActiveDaySteps(), stepsBefore + 2);
}

TEST_F(DailyManagerTest, AMissedDayRestartsTheWeekAndClearsTheActiveDayCount) {
  Engine::Prefs::SetInt("TryToShowDailyTimes", 5);
  Engine::Prefs::SetInt("Day0", 1);
  Engine::Prefs::SetInt("Day1", 1);
  Engine::Prefs::SetString("LastSignDay", DateOf(Noon - std::chrono::hours(48)));
  RdmTaskManager::Instance()->AddTaskCount(RdmTaskType::ActiveDay, 2);
  AnswerTime(Noon);
  FocusCycle();
  ASSERT_TRUE(RunUntil([&] { return MainPanel().isShowIng; }));
  Run(0.5f);
  EXPECT_EQ(ShownDays(MainPanel()), "T......") << "yesterday was not signed";
  EXPECT_EQ(Engine::Prefs::GetInt("Day1"), 0);
  EXPECT_EQ(ActiveDaySteps(), 0);
}

TEST_F(DailyManagerTest, WhileTheRedeemLayerIsClosedTheOccasionsAreNotCounted) {
  answers->status = RdmNS::RdmStatus::RDM_CLOSE;
  AnswerTime(Noon);
  ASSERT_TRUE(WaitForToday());
  for (int i = 0; i < 3; ++i) FocusCycle();
  Run(0.5f);
  EXPECT_EQ(Engine::Prefs::GetInt("TryToShowDailyTimes"), 0);
  EXPECT_FALSE(MainPanel().isShowIng);
  answers->status = RdmNS::RdmStatus::RDM_OPEN;
  FocusCycle();
  FocusCycle();
  Run(0.5f);
  EXPECT_TRUE(MainPanel().isShowIng) << "counted from the first occasion while open";
}

TEST_F(DailyManagerTest, ACalendarArmedBeforeTheTimeIsKnownWaitsForIt) {
  Engine::Prefs::SetInt("TryToShowDailyTimes", 1);
  FocusCycle();
  Run(1.f);
  EXPECT_TRUE(Main().Today().empty()) << "the time service has not answered";
  EXPECT_TRUE(Main().CanCheckSign());
  EXPECT_FALSE(MainPanel().isShowIng);
  AnswerTime(Noon);
  ASSERT_TRUE(RunUntil([&] { return MainPanel().isShowIng; }));
  EXPECT_FALSE(Main().CanCheckSign());
}

}  // namespace
}  // namespace DailyTests
