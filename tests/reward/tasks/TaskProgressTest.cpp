// Progress: the one report, the module's counters, the stored form, tasks of removed
// configurations, groups, lookups.
#include "sdk/redeem/RdmStore.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <functional>
#include <stdexcept>

namespace RewardTaskTests {
namespace {

// Drives a task manager built from scene JSON through reports, counter changes and restarts, and
// checks both the live tasks and the texts kept in the preferences. StartApp has to come before a
// lookup, because GetTask is static and throws when no manager is running. Video progress is
// pushed in by AddTaskCount, which also saves, while ActiveDay and PassLevel tasks pull the
// module's counters at the moment they are read. EndApp drops the world and reopens the store, so
// the next StartApp sees just what was saved.
json MixedTasks() {
  return json::array({Task("Daily_Video", "WatchVideo", 3), Task("Daily_Level", "PassLevel", 5),
                      Task("Sub_Video", "WatchVideo", 20, "SubTask"), Task("Sub_Days", "ActiveDay", 2, "SubTask"),
                      Task("Long_Video", "WatchVideo", 50, "LongTask")});
}

// Looks the count up in the stored text instead of the live task, so a change that was made but
// not saved shows up as a difference.
int StoredCount(const std::string& id) {
  for (const json& task : Stored(RdmTaskManager::TaskJsonPrefKey)) {
    if (task["id"] == id) return task["currentCount"].get<int>();
  }
  // ADD_FAILURE is used because the fatal assertions of GoogleTest only work in functions
  // returning void; the -1 then also fails the caller's comparison.
  ADD_FAILURE() << "no stored task " << id;
  return -1;
}

TEST_F(TaskFixture, AVideoReportAdvancesEveryVideoTaskOfEveryFamilyAndEveryRunningOrderOnceAndSaves) {
  RdmTaskManager& manager = StartApp(Fields(MixedTasks()));
  // Both orders are requested before the first report so that they are already running when it
  // arrives; the stored list later holds exactly these two.
  const auto usd = manager.GetActiveOrderTask(CurrencyName::USD, 0);
  const auto amazon = manager.GetActiveOrderTask(CurrencyName::Amazon, 2);
  // Tasks add the reported count, orders add one per report: 1 + 3 gives 4 for the three video
  // tasks, while two reports give 2 for each order.
  manager.AddTaskCount(RdmTaskType::WatchVideo, 1);
  manager.AddTaskCount(RdmTaskType::WatchVideo, 3);
  for (const char* id : {"Daily_Video", "Sub_Video", "Long_Video"}) {
    EXPECT_EQ(RdmTaskManager::GetTask(id).currentCount, 4) << id;
    EXPECT_EQ(StoredCount(id), 4) << id;
  }
  EXPECT_EQ(usd->currentCount, 2) << "one video per report, whatever the count";
  EXPECT_EQ(amazon->currentCount, 2);
  const json orders = Stored(RdmTaskManager::ActiveOrderTaskListJsonKeyPref);
  // Fatal on purpose: indexing a const JSON array past its end is undefined, so the size must hold
  // before the elements are read.
  ASSERT_EQ(orders.size(), 2u);
  EXPECT_EQ(orders[0]["currentCount"], 2);
  EXPECT_EQ(orders[1]["currentCount"], 2);

  manager.AddTaskCount(RdmTaskType::PassLevel, 2);
  EXPECT_EQ(usd->currentCount, 2) << "only videos advance the orders";
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").currentCount, 4);

  manager.ClearTaskCount(RdmTaskType::WatchVideo);
  // No SaveTask call comes between, so the zeros read here show that clearing writes the store
  // itself.
  for (const char* id : {"Daily_Video", "Sub_Video", "Long_Video"}) EXPECT_EQ(StoredCount(id), 0) << id;
  EXPECT_EQ(usd->currentCount, 2) << "clearing is for tasks";
}

TEST_F(TaskFixture, TheStoredTextsAreTheRecordsFieldsInOrderWithEnumerationsAsNumbersAndNoWhiteSpace) {
  json task = Task("Long_Gift", "PassLevel", 30, "LongTask");
  task["currencyName"] = "GIFT";
  task["eventName"] = "iPhoneRv";
  RdmTaskManager& manager = StartApp(Fields(json::array({task})));
  // The claim is made before the video report below, whose save then carries isClaimed to the
  // store. That report leaves this task at 0, since it counts levels, and moves the order to 1.
  RdmTaskManager::GetTask("Long_Gift").SetToClaimed();
  const auto order = manager.GetActiveOrderTask(CurrencyName::Amazon, 2);
  order->targetTimeStr = "2026-03-17 12:00:00";
  manager.AddTaskCount(RdmTaskType::WatchVideo, 1);
  // Compares raw text, not parsed JSON, because field order, spacing and enumeration numbers are
  // all part of the stored form. Here PassLevel is 3, LongTask is 2, GIFT is 2 and iPhoneRv is 14;
  // renumbering an enumeration would change what already stored texts mean.
  EXPECT_EQ(Engine::Prefs::GetString(RdmTaskManager::TaskJsonPrefKey),
            R"([{"id":"Long_Gift","targetCount":30,"currentCount":0,"type":3,"affiliation":2,"currencyName":2,)"
            R"("eventName":14,"isClaimed":true}])");
  EXPECT_EQ(Engine::Prefs::GetString(RdmTaskManager::ActiveOrderTaskListJsonKeyPref),
            R"([{"currencyName":1,"cardIndex":2,"targetTimeStr":"2026-03-17 12:00:00","currentCount":1}])");
  // The only configured task is a LongTask, so the daily list is stored as an empty array.
  EXPECT_EQ(Engine::Prefs::GetString(RdmTaskManager::DailyTaskIdListJsonKeyPref), "[]");
}

// Pairs a task type with the way to set its counter, so one loop body can check both types.
struct CounterCase {
  const char* type;
  std::function<void(int)> setCounter;
};

TEST_F(TaskFixture, ActiveDayAndPassLevelTasksCountTheModulesCountersWhenRead) {
  const std::vector<CounterCase> cases = {
      {"ActiveDay", [](int days) { RdmNS::RdmStore::SetInt("active_day", days); }},
      {"PassLevel", [](int level) { RdmNS::RdmApi::SetLevel(level); }},
  };
  for (const CounterCase& counter : cases) {
    SCOPED_TRACE(counter.type);
    // The store outlives each pass of the loop, so a separate id keeps the second case from
    // picking up the count saved by the first.
    const std::string id = std::string("Counted") + counter.type;
    RdmTaskManager& manager = StartApp(Fields(json::array({Task(id, counter.type, 5, "SubTask")})));
    // The module's own start counts today's active day once it has the server time.
    ASSERT_TRUE(RunUntil([] { return !RdmNS::RdmStore::GetString("last_date").empty(); }));
    // Set only after the wait above, as the module's own count of today would otherwise change the
    // value.
    counter.setCounter(3);
    RdmTask& task = RdmTaskManager::GetTask(id);
    // This is the first read after the counter moved, and it alone brings the 3 in; no report is
    // made in this test.
    EXPECT_EQ(task.ProgressDesText(), "<color=red>(3/5)</color>");
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_FLOAT_EQ(task.ProgressPercent(), 0.6f);
    EXPECT_EQ(task.currentCount, 3) << "the counter is copied into the task";
    // Changing a module counter does not go through AddTaskCount, so the copied value is saved
    // explicitly.
    manager.SaveTask();
    EXPECT_EQ(StoredCount(id), 3);
    counter.setCounter(5);
    // Reaching the target exactly is enough: 5 of 5 is complete.
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.ProgressDesText(), "<color=green>(5/5)</color>");
    // Ends the manager, so the `manager` and `task` references of this pass must not be used after
    // it.
    EndApp();
  }
}

TEST_F(TaskFixture, DescriptionsNameTheTarget) {
  StartApp(Fields(json::array({Task("A", "WatchVideo", 3), Task("B", "ActiveDay", 2), Task("C", "Cash", 10),
                               Task("D", "PassLevel", 7), Task("E", "ContinueLogin", 1)})));
  EXPECT_EQ(RdmTaskManager::GetTask("A").Description(), "Reccive 3 video rewards");
  EXPECT_EQ(RdmTaskManager::GetTask("B").Description(), "Active 2 days");
  EXPECT_EQ(RdmTaskManager::GetTask("C").Description(), "Collect $10 to redeem");
  EXPECT_EQ(RdmTaskManager::GetTask("D").Description(), "Pass 7 levels");
  EXPECT_EQ(RdmTaskManager::GetTask("E").Description(), "");
}

TEST_F(TaskFixture, AStoredTaskWhoseConfigurationWasRemovedStaysStoredButIsNotCounted) {
  RdmTaskManager& first = StartApp(Fields(MixedTasks()));
  first.AddTaskCount(RdmTaskType::WatchVideo, 2);
  EndApp();

  json tasks = json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask"), Task("New_Video", "WatchVideo", 9)});
  RdmTaskManager& second = StartApp(Fields(tasks));
  // Sub_Video goes from its stored 2 to 3 and New_Video from 0 to 1. The report also saves, which
  // is how New_Video gets into the stored list checked below.
  second.AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").currentCount, 3);
  EXPECT_EQ(RdmTaskManager::GetTask("New_Video").currentCount, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Long_Video").currentCount, 2) << "kept, not counted";
  std::vector<std::string> order;
  for (const json& task : Stored(RdmTaskManager::TaskJsonPrefKey)) order.push_back(task["id"]);
  EXPECT_EQ(order, (std::vector<std::string>{"Daily_Video", "Daily_Level", "Sub_Video", "Sub_Days", "Long_Video",
                                             "New_Video"}))
      << "stored ones first in their order, then new configurations";
  EXPECT_EQ(StoredCount("Long_Video"), 2);
}

TEST_F(TaskFixture, AStoredTaskKeepsItsStoredTargetOverTheConfigurations) {
  StartApp(Fields(json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask")})));
  // GetTask returns a reference to the live task, so this edit reaches the store with the SaveTask
  // that follows. After the restart the configuration still says 20, and 60 wins.
  RdmTaskManager::GetTask("Sub_Video").targetCount = 60;
  RdmTaskManager::Instance()->SaveTask();
  EndApp();
  StartApp(Fields(json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask")})));
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").targetCount, 60);
}

TEST_F(TaskFixture, AGroupIsCompleteWhenEverySubTaskIsAndAnUnknownIdIsAnError) {
  // A group names its sub tasks by id alone; the type and target checked below can only come from
  // the task configurations with those ids.
  const json group = {{"id", "USD_0"}, {"subTaskConfigs", json::array({"USD_0_ActiveDay", "USD_0_WatchVideo"})}};
  RdmTaskManager& manager = StartApp(Fields(json::array({Task("USD_0_ActiveDay", "ActiveDay", 2, "SubTask"),
                                                         Task("USD_0_WatchVideo", "WatchVideo", 2, "SubTask")}),
                                            json::array({group})));
  // Waits until the module has counted today, so that it does not alter the active_day values set
  // below.
  ASSERT_TRUE(RunUntil([] { return !RdmNS::RdmStore::GetString("last_date").empty(); }));
  const RdmTaskGroup* live = manager.GetTaskGroup("USD_0");
  ASSERT_NE(live, nullptr);
  ASSERT_EQ(live->subTaskConfigs.size(), 2u);
  EXPECT_EQ(live->subTaskConfigs[0].type, RdmTaskType::ActiveDay) << "linked to the task configuration";
  EXPECT_EQ(live->subTaskConfigs[1].targetCount, 2);
  RdmNS::RdmStore::SetInt("active_day", 2);
  // The day task has 2 of 2 but the video task still 0 of 2.
  EXPECT_FALSE(live->IsTaskCompleted());
  manager.AddTaskCount(RdmTaskType::WatchVideo, 2);
  EXPECT_TRUE(live->IsTaskCompleted());
  RdmNS::RdmStore::SetInt("active_day", 1);
  // Completion is not remembered: it is worked out from the current counter, so lowering it to 1
  // reopens the group.
  EXPECT_FALSE(live->IsTaskCompleted());
  EXPECT_EQ(manager.GetTaskGroup("USD_1"), nullptr);

  EXPECT_THROW(RdmTaskManager::GetTask("USD_9_WatchVideo"), std::out_of_range);
  EndApp();
  // This id was known until EndApp, so the error comes from the absent manager and not from the
  // lookup.
  EXPECT_THROW(RdmTaskManager::GetTask("USD_0_WatchVideo"), std::logic_error) << "no manager";
}

}  // namespace
}  // namespace RewardTaskTests
