// Countdown orders: their deadline on the synchronised clock, the time left, the videos they
// need, their life in the manager.
#include "reward/common/RdmSolutionExtend.h"
#include "reward/time/LocalDateTime.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

namespace RewardTaskTests {
namespace {

// One deadline: its distance from the device's start time, the text RemainTime should give for it,
// and whether it has passed.
struct RemainCase {
  Clock::duration left;
  const char* text;
  bool timeOut;
};

TEST_F(TaskFixture, TheTimeLeftIsTotalHoursMinutesAndSecondsAndTimesOutOnceAnyIsNegative) {
  RdmTaskManager& manager = StartApp(Fields(json::array()));
  // No frame has run: the clock reads the device's whole second.
  ASSERT_EQ(RdmTimeManager::NowTime(), DeviceStart);
  // The order is made once and its deadline text rewritten for each case, which works because
  // RemainTime reads that text anew at each call.
  const auto order = manager.GetActiveOrderTask(CurrencyName::USD, 0);
  EXPECT_EQ(order->targetTimeStr, LocalDateTime::Format(DeviceStart + 72h));
  // Hours are not folded into days and no part is padded: 48h + 3h + 4min + 5s gives 51:4:5. Past
  // the deadline each part carries the sign and rounds towards zero, so -61 s is 0 hours, -1
  // minute and -1 second. Exactly 0 s left has not timed out yet.
  const std::vector<RemainCase> cases = {
      {72h, "72:0:0", false},
      {48h + 3h + 4min + 5s, "51:4:5", false},
      {59min + 59s, "0:59:59", false},
      {0s, "0:0:0", false},
      {-1s, "0:0:-1", true},
      {-61s, "0:-1:-1", true},
      {-(25h + 1min), "-25:-1:0", true},
  };
  for (const RemainCase& c : cases) {
    SCOPED_TRACE(c.text);
    order->targetTimeStr = LocalDateTime::Format(DeviceStart + c.left);
    // Starts as the opposite of the expected value, so a RemainTime that left the flag unwritten
    // would fail in either direction.
    bool timeOut = !c.timeOut;
    EXPECT_EQ(order->RemainTime(timeOut), c.text);
    EXPECT_EQ(timeOut, c.timeOut);
  }
  order->targetTimeStr = "in three days";
  bool timeOut = false;
  order->RemainTime(timeOut);
  EXPECT_TRUE(timeOut) << "a deadline that does not read has passed";
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "\"in three days\""));
}

TEST_F(TaskFixture, OnceSynchronisedAnOrderRunsOnTheServiceClockAndADeviceDateAheadDoesNotEndIt) {
  RdmTaskManager& manager = StartApp(Fields(json::array()));
  // Until the clock is synchronised, NowTime follows the device; an order made before this point
  // would get its deadline from the device's date.
  ASSERT_TRUE(RunUntil([] { return RdmTimeManager::IsSynchronised(); }));
  const Clock::time_point madeAt = RdmTimeManager::NowTime();
  EXPECT_GT(madeAt, DeviceStart + 24h) << "the stand-in tells today, the device says March 2026";
  const auto order = manager.GetActiveOrderTask(CurrencyName::Amazon, 1);
  EXPECT_EQ(order->targetTimeStr, LocalDateTime::Format(madeAt + 72h));
  // Puts the device 73 hours past the real time, beyond the order's 72. Counted on the device the
  // order would be over, but on the service clock just a few frames have passed.
  device = Clock::now() + 72h + 1h;
  Frames(20);
  bool timeOut = true;
  const std::string left = order->RemainTime(timeOut);
  EXPECT_FALSE(timeOut) << left;
  // Slightly less than 72 hours remain, so hours and minutes are known while the seconds depend on
  // how long the run took.
  EXPECT_TRUE(left.starts_with("71:59:")) << left;
}

TEST_F(TaskFixture, AnOrderIsMadeAndSavedOncePerCardAndRemovingItReachesStorageWithTheNextSave) {
  RdmTaskManager& manager = StartApp(Fields(json::array()));
  const auto first = manager.GetActiveOrderTask(CurrencyName::USD, 1);
  EXPECT_EQ(first->currencyName, CurrencyName::USD);
  EXPECT_EQ(first->cardIndex, 1);
  EXPECT_EQ(first->currentCount, 0);
  // The comparison is of identity: a second order with equal values would fail it.
  EXPECT_EQ(manager.GetActiveOrderTask(CurrencyName::USD, 1), first) << "the running order, not a new one";
  EXPECT_EQ(Stored(RdmTaskManager::ActiveOrderTaskListJsonKeyPref).size(), 1u) << "saved when made";
  const auto other = manager.GetActiveOrderTask(CurrencyName::Amazon, 1);
  EXPECT_NE(other, first);
  // This changes the order in memory; the SaveTask below is what carries the 7 over the restart.
  first->currentCount = 7;
  manager.SaveTask();

  EndApp();
  RdmTaskManager& restarted = StartApp(Fields(json::array()));
  ASSERT_EQ(restarted.ActiveOrderTasks().size(), 2u);
  EXPECT_EQ(restarted.GetActiveOrderTask(CurrencyName::USD, 1)->currentCount, 7);
  // `first` is still read after EndApp, so the test relies on the returned handle keeping its
  // order alive beyond the manager that made it.
  EXPECT_EQ(restarted.GetActiveOrderTask(CurrencyName::USD, 1)->targetTimeStr, first->targetTimeStr);
  // Removal touches the manager's list alone. Storage still holds two orders until SaveTask, so an
  // app ended in between would bring the removed one back.
  restarted.RemoveActiveOrderTask(CurrencyName::USD, 1);
  ASSERT_EQ(restarted.ActiveOrderTasks().size(), 1u);
  EXPECT_EQ(restarted.ActiveOrderTasks()[0]->currencyName, CurrencyName::Amazon);
  EXPECT_EQ(Stored(RdmTaskManager::ActiveOrderTaskListJsonKeyPref).size(), 2u) << "not saved by the removal";
  restarted.SaveTask();
  EXPECT_EQ(Stored(RdmTaskManager::ActiveOrderTaskListJsonKeyPref).size(), 1u);
  restarted.RemoveActiveOrderTask(CurrencyName::GIFT, 0);
  EXPECT_EQ(restarted.ActiveOrderTasks().size(), 1u) << "no such order: nothing removed";
}

// The videos of each USD, Amazon and GIFT card in the stand-in's configuration: its
// "show_ad_number" condition, or 200 without one.
std::vector<std::tuple<CurrencyName, int, int>> ConfiguredVideos() {
  // Cards are identified by their position in the currency's list, which is what an order's
  // cardIndex refers to.
  std::ifstream in(std::filesystem::path(NOTESWIPE_SOURCE_DIR) / "data/services/redeem_config.json");
  const json config = json::parse(in);
  std::vector<std::tuple<CurrencyName, int, int>> cards;
  for (const json& currency : config["data"]["mulit_currency"]) {
    const CurrencyName name = RdmSolutionExtend::ToEnumType<CurrencyName>(currency["currency"].get<std::string>());
    for (std::size_t i = 0; i < currency["item_configs"].size(); ++i) {
      int videos = RedeemActiveTask::DefaultTargetCount;
      for (const json& condition : currency["item_configs"][i]["item_conditions"]) {
        if (condition["name"] == "show_ad_number") {
          // The first matching condition decides. The parameter is stored as text, hence the
          // conversion.
          videos = std::stoi(condition["param"].get<std::string>());
          break;
        }
      }
      cards.emplace_back(name, static_cast<int>(i), videos);
    }
  }
  return cards;
}

TEST_F(TaskFixture, AnOrderNeedsTheVideosOfItsItemsConditionOr200) {
  RdmTaskManager& manager = StartApp(Fields(json::array()));
  // Without an open module there is no item configuration to look in, so the default applies even
  // to a card that has a condition.
  EXPECT_EQ(manager.GetActiveOrderTask(CurrencyName::USD, 0)->TargetCount(), 200) << "the module is not open";
  OpenModule();
  std::vector<std::tuple<CurrencyName, int, int>> cases = ConfiguredVideos();
  // Makes sure the configured cards include the fallback value; otherwise just the made-up indices
  // below would cover it.
  ASSERT_TRUE(std::any_of(cases.begin(), cases.end(), [](const auto& c) { return std::get<2>(c) == 200; }))
      << "the stand-in has a card without videos";
  // An index past the end and one below zero must both fall back to the default instead of reading
  // outside the list.
  cases.emplace_back(CurrencyName::USD, 99, 200);
  cases.emplace_back(CurrencyName::Amazon, -1, 200);
  for (const auto& [currency, index, videos] : cases) {
    SCOPED_TRACE(std::string(ToName(currency)) + " " + std::to_string(index));
    // Built directly, without the manager: TargetCount needs just the currency and the card index,
    // and nothing is saved.
    RedeemActiveTask order;
    order.currencyName = currency;
    order.cardIndex = index;
    EXPECT_EQ(order.TargetCount(), videos);
  }
}

}  // namespace
}  // namespace RewardTaskTests
