// The facade's item reads and its video completion, with the real redeem module open against the
// embedded stand-in service (its shipped configuration) and a real task manager.
#include "reward/redeem/RdmSdkManager.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using RewardTaskTests::Task;
using RewardTaskTests::TaskFixture;

// The facade is used through static calls and keeps state between them, so it is reset on both
// sides of a test. The base fixture is set up first and torn down last, so both resets happen
// while it is in place.
class RdmSdkManagerItemsTest : public TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    RdmSdkManager::ResetForNewRun();
  }
  void TearDown() override {
    RdmSdkManager::ResetForNewRun();
    TaskFixture::TearDown();
  }
};

TEST_F(RdmSdkManagerItemsTest, ItemsAreTheModulesListInWholeUnits) {
  StartApp(RewardTaskTests::Fields(nlohmann::json::array()));
  // Before the module opens, the three reads fail in three ways: an empty list, a null pointer and
  // an exception. Callers of GetTargetValue therefore cannot rely on a default value.
  EXPECT_TRUE(RdmSdkManager::GetAllItems(CurrencyName::USD).empty()) << "not open yet";
  EXPECT_EQ(RdmSdkManager::GetTargetRdmItem(CurrencyName::USD, 0), nullptr);
  EXPECT_THROW(RdmSdkManager::GetTargetValue(CurrencyName::USD), std::out_of_range);
  OpenModule();

  const std::vector<RdmNS::RdmItem> items = RdmSdkManager::GetAllItems(CurrencyName::USD);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].name, "paypal_10");
  EXPECT_FLOAT_EQ(RdmSdkManager::GetTargetValue(CurrencyName::USD), 10.f);
  EXPECT_EQ(RdmSdkManager::PPCashOutValue(), "10.00") << "whole units, as the cards and the service read them";
  // Index 2 is the last valid one in a list of three, and index 3 must give null instead of
  // reading past the end.
  ASSERT_NE(RdmSdkManager::GetTargetRdmItem(CurrencyName::Amazon, 2), nullptr);
  EXPECT_EQ(RdmSdkManager::GetTargetRdmItem(CurrencyName::Amazon, 2)->name, "amazon_50");
  EXPECT_EQ(RdmSdkManager::GetTargetRdmItem(CurrencyName::Amazon, 3), nullptr) << "an index equal to the count";
}

TEST_F(RdmSdkManagerItemsTest, AFinishedVideoRunsTheCallerFirstThenCountsOneWatchVideoStepEverywhere) {
  // Three of the tasks count WatchVideo under different kinds, and one finished video must move
  // each of them from 0 to 1.
  RdmTaskManager& tasks = StartApp(RewardTaskTests::Fields(nlohmann::json::array(
      {Task("Daily_Video", "WatchVideo", 3), Task("Card_Video", "WatchVideo", 5, "SubTask"),
       Task("Long_Video", "WatchVideo", 9, "LongTask"), Task("Daily_Days", "ActiveDay", 2)})));
  OpenModule();
  auto& manager = Engine::GameObject::Create("RdmSdkManager").AddComponent<RdmSdkManager>();
  // Taken before any video finishes and read again afterwards through the same pointer, so the
  // count has to change on this very object.
  const auto order = tasks.GetActiveOrderTask(CurrencyName::Amazon, 0);

  std::vector<int> seenByCaller;
  // The callback records the task's count at the moment it runs, which shows whether it came
  // before or after the counting.
  RdmSdkManager::TryToShowRewardVideo(RdmEventName::LevelPP,
                                      [&] { seenByCaller.push_back(RdmTaskManager::GetTask("Daily_Video").currentCount); });
  EXPECT_TRUE(seenByCaller.empty()) << "no ads facade: no video and no callback";
  // An unrewarded finish does not use up the stored callback, as the rewarded finish after it
  // still runs it.
  manager.CollectAdFinish(false);
  EXPECT_TRUE(seenByCaller.empty()) << "a video without its reward pays nothing";

  manager.CollectAdFinish(true);
  EXPECT_EQ(seenByCaller, std::vector<int>{0}) << "the caller's callback runs before the count";
  for (const char* id : {"Daily_Video", "Card_Video", "Long_Video"}) {
    EXPECT_EQ(RdmTaskManager::GetTask(id).currentCount, 1) << id;
  }
  EXPECT_EQ(order->currentCount, 1);
  // The progress must also have reached the saved task text, not just the tasks in memory.
  EXPECT_NE(Engine::Prefs::GetString(RdmTaskManager::TaskJsonPrefKey).find("\"Card_Video\""), std::string::npos);

  // No new request is made before this second finish. The stored callback runs again and reads 1,
  // left by the first finish, and then the count goes to 2.
  manager.CollectAdFinish(true);
  EXPECT_EQ(seenByCaller, (std::vector<int>{0, 1})) << "the callback is kept for the next completion";
  EXPECT_EQ(RdmTaskManager::GetTask("Long_Video").currentCount, 2);
}

}  // namespace
