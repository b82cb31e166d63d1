// Task configurations accepted after the start (the tasks of cards made at run time): they count
// like configured ones, survive a restart with their progress, and are refused as at the start.
#include "tests/reward/tasks/TaskFixture.h"

namespace RewardTaskTests {
namespace {

RdmTaskConfig SubTask(const std::string& id, RdmTaskType type, std::int32_t target) {
  RdmTaskConfig config;
  config.id = id;
  config.type = type;
  config.targetCount = target;
  config.affiliation = RdmTaskAffiliation::SubTask;
  return config;
}

TEST_F(TaskFixture, ATaskAddedAfterTheStartCountsAndKeepsItsProgressAcrossARestart) {
  RdmTaskManager& manager = StartApp(Fields(json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask")})));
  ASSERT_TRUE(manager.AddTaskConfig(SubTask("Item_USD_3_WatchVideo", RdmTaskType::WatchVideo, 7)));
  manager.AddTaskCount(RdmTaskType::WatchVideo, 2);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 2);
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").currentCount, 2);
  const json stored = Stored(RdmTaskManager::TaskJsonPrefKey);
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[1]["id"], "Item_USD_3_WatchVideo");
  EXPECT_EQ(stored[1]["currentCount"], 2);
  EXPECT_EQ(stored[1]["affiliation"], 1);

  // After a restart the stored task waits, unlinked, until it is added again: then it counts on
  // from its stored progress.
  EndApp();
  RdmTaskManager& again = StartApp(Fields(json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask")})));
  again.AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 2);
  ASSERT_TRUE(again.AddTaskConfig(SubTask("Item_USD_3_WatchVideo", RdmTaskType::WatchVideo, 7)));
  again.AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Item_USD_3_WatchVideo").currentCount, 3);
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").currentCount, 4);
}

TEST_F(TaskFixture, ATaskAddedAfterTheStartIsRefusedAsAConfiguredOneWouldBe) {
  RdmTaskManager& manager = StartApp(Fields(json::array({Task("Sub_Video", "WatchVideo", 20, "SubTask")})));
  const std::pair<RdmTaskConfig, const char*> cases[] = {
      {SubTask("", RdmTaskType::WatchVideo, 3), "it has no id"},
      {SubTask("Low", RdmTaskType::ActiveDay, 0), "its target 0 is below 1"},
      {SubTask("Sub_Video", RdmTaskType::WatchVideo, 5), "an earlier configuration has the same id"},
  };
  for (const auto& [config, why] : cases) {
    SCOPED_TRACE(why);
    Engine::Log::ClearRecent();
    EXPECT_FALSE(manager.AddTaskConfig(config));
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, why));
  }
  EXPECT_THROW(RdmTaskManager::GetTask("Low"), std::out_of_range);
  manager.AddTaskCount(RdmTaskType::WatchVideo, 1);
  EXPECT_EQ(RdmTaskManager::GetTask("Sub_Video").currentCount, 1) << "counted once, not twice";
}

}  // namespace
}  // namespace RewardTaskTests
