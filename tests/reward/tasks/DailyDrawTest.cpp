// The daily list: drawn on the device's date, kept over restarts on the same day, drawn again
// within a second of the date changing either way.
#include "reward/time/LocalDateTime.h"
#include "platform/engine/Time.h"
#include "tests/reward/tasks/TaskFixture.h"

#include <set>

namespace RewardTaskTests {
namespace {

// The manager stores the day of the last draw as that day's midnight, so two times on one date
// give the same text and comparing texts compares dates.
std::string MidnightText(Clock::time_point time) {
  return LocalDateTime::Format(LocalDateTime::Midnight(LocalDateTime::Date(time)));
}

TEST_F(TaskFixture, AFreshInstallDrawsDistinctDailyTasksAndARestartThatDayKeepsThemWithTheirProgress) {
  // Six candidates for four places, so the draw has a real choice and a repeated pick would be
  // possible.
  RdmTaskManager& first = StartApp(Fields(DailyPool(6)));
  const std::vector<std::string> drawn = DailyIds(first);
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 4u) << "distinct";
  for (const std::string& id : drawn) EXPECT_TRUE(id.starts_with("Daily_")) << id;
  EXPECT_EQ(Stored(RdmTaskManager::DailyTaskIdListJsonKeyPref), json(drawn));
  EXPECT_EQ(Engine::Prefs::GetString(RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref), MidnightText(device));
  first.AddTaskCount(RdmTaskType::WatchVideo, 2);
  // One task is claimed and its neighbour is not, so the restart must restore the flag to the
  // right task and not to the whole list.
  first.DailyTaskList()[1]->SetToClaimed();
  first.SaveTask();

  EndApp();
  device += 5h;
  RdmTaskManager& second = StartApp(Fields(DailyPool(6)));
  // Gives the running date check time to act, so a needless redraw on the same day would show up
  // in the comparison below.
  Frames(30);
  EXPECT_EQ(DailyIds(second), drawn);
  for (RdmTask* task : second.DailyTaskList()) EXPECT_EQ(task->currentCount, 2) << task->id;
  EXPECT_TRUE(second.DailyTaskList()[1]->isClaimed);
  EXPECT_FALSE(second.DailyTaskList()[0]->isClaimed);
}

TEST_F(TaskFixture, ASmallerPoolLowersTheDailyCountAndIsDrawnWhole) {
  // The scene asks for four tasks but the pool has two, so the manager lowers its own count to 2.
  // Both are then drawn, in an order the test leaves open by comparing sets.
  RdmTaskManager& manager = StartApp(Fields(DailyPool(2)));
  EXPECT_EQ(manager.dailyTaskCount, 2);
  const std::vector<std::string> drawn = DailyIds(manager);
  EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()), (std::set<std::string>{"Daily_1", "Daily_2"}));

  EndApp();
  json fields = Fields(DailyPool(2));
  fields["dailyTaskCount"] = 1;
  EXPECT_EQ(StartApp(fields).dailyTaskCount, 1) << "the scene's value again after a restart";
}

TEST_F(TaskFixture, ChangingTheDeviceDateEitherWayDrawsANewListWithinASecondOfScaledTime) {
  RdmTaskManager& manager = StartApp(Fields(DailyPool(6)));
  // Progress and claims are stored first, so the reset that comes with a new draw has something to
  // clear.
  manager.AddTaskCount(RdmTaskType::WatchVideo, 3);
  for (RdmTask* task : manager.DailyTaskList()) task->SetToClaimed();
  manager.SaveTask();

  // The first step goes to the day before and the second to the day after the original date, so
  // each differs from the date last drawn.
  for (const auto step : {-24h, 48h}) {
    SCOPED_TRACE(step.count());
    device += step;
    // With the scale at 0, frames run but scaled time stands still, so the old date must stay in
    // storage for all 30 of them.
    Engine::Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NE(Engine::Prefs::GetString(RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref), MidnightText(device))
        << "the check waits on scaled time";
    Engine::Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(Engine::Prefs::GetString(RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref), MidnightText(device));
    EXPECT_EQ(Stored(RdmTaskManager::DailyTaskIdListJsonKeyPref), json(DailyIds(manager)));
    ASSERT_EQ(manager.DailyTaskList().size(), 4u);
    for (const json& stored : Stored(RdmTaskManager::TaskJsonPrefKey)) {
      EXPECT_EQ(stored["currentCount"], 0) << "the reset is stored with the draw: " << stored.dump();
      EXPECT_EQ(stored["isClaimed"], false) << stored.dump();
    }
    // Leaves progress behind for the next step; without it the second reset check would be looking
    // at counts that were already 0.
    manager.AddTaskCount(RdmTaskType::WatchVideo, 1);
  }
}

TEST_F(TaskFixture, AStoredListNamingATaskThatIsNoLongerDailyIsDrawnAgain) {
  StartApp(Fields(DailyPool(6)));
  EndApp();
  // Four of the six were drawn, so at least one of the three dropped ones.
  RdmTaskManager& manager = StartApp(Fields(DailyPool(3)));
  const std::vector<std::string> drawn = DailyIds(manager);
  EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()),
            (std::set<std::string>{"Daily_1", "Daily_2", "Daily_3"}));
  EXPECT_EQ(Stored(RdmTaskManager::DailyTaskIdListJsonKeyPref), json(drawn));
}

}  // namespace
}  // namespace RewardTaskTests
