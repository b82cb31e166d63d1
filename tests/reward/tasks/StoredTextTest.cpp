// Stored texts that do not read: kept aside under "<key>.damaged" with a warning, and the
// manager starts from that key's empty state.
#include "reward/time/LocalDateTime.h"
#include "tests/reward/tasks/TaskFixture.h"

namespace RewardTaskTests {
namespace {

// One stored text to spoil: the preference key and what is put there in place of its good value.
struct DamageCase {
  const char* key;
  std::string text;
};

TEST_F(TaskFixture, AStoredTextThatDoesNotReadIsKeptAsideWithAWarningAndThatStateStartsEmpty) {
  // The progress of 2 tells the outcomes apart later: 2 means the stored task was kept, 0 that it
  // was started afresh.
  const std::string goodTasks =
      R"([{"id":"Daily_1","targetCount":3,"currentCount":2,"type":0,"affiliation":0,"currencyName":0,)"
      R"("eventName":0,"isClaimed":false}])";
  // The texts fail at different depths: broken JSON, valid JSON of the wrong shape, numbers
  // outside an enum, a member of the wrong kind, a repeated or absent id, and dates that are
  // incomplete or, like 30 February, do not exist. A single bad entry makes its whole key
  // unreadable.
  const std::vector<DamageCase> cases = {
      {RdmTaskManager::TaskJsonPrefKey, "not json"},
      {RdmTaskManager::TaskJsonPrefKey, R"({"id":"Daily_1"})"},
      {RdmTaskManager::TaskJsonPrefKey, R"([{"id":"Daily_1","type":9}])"},
      {RdmTaskManager::TaskJsonPrefKey, R"([{"id":"Daily_1","affiliation":-1}])"},
      {RdmTaskManager::TaskJsonPrefKey, R"([{"id":"Daily_1","currentCount":"two"}])"},
      {RdmTaskManager::TaskJsonPrefKey, R"([{"id":"Daily_1"},{"id":"Daily_1"}])"},
      {RdmTaskManager::TaskJsonPrefKey, R"([{"targetCount":3}])"},
      {RdmTaskManager::ActiveOrderTaskListJsonKeyPref, R"([{"currencyName":0,"cardIndex":1,"targetTimeStr":"soon"}])"},
      {RdmTaskManager::ActiveOrderTaskListJsonKeyPref,
       R"([{"currencyName":7,"cardIndex":1,"targetTimeStr":"2026-03-17 12:00:00"}])"},
      {RdmTaskManager::ActiveOrderTaskListJsonKeyPref, "[{"},
      {RdmTaskManager::DailyTaskIdListJsonKeyPref, R"(["Daily_1",2])"},
      {RdmTaskManager::DailyTaskIdListJsonKeyPref, "Daily_1"},
      {RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref, "2026-03-14"},
      {RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref, "2026-02-30 00:00:00"},
  };
  const json daily = DailyPool(6);
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.text);
    // Also removes the ".damaged" copy of the previous case; with the log cleared too, the copy
    // and the warning checked below must come from this one.
    Engine::Prefs::DeleteAll();
    Engine::Log::ClearRecent();
    // A consistent store of an earlier start today, then the one damaged text.
    Engine::Prefs::SetString(RdmTaskManager::TaskJsonPrefKey, goodTasks);
    Engine::Prefs::SetString(
        RdmTaskManager::ActiveOrderTaskListJsonKeyPref,
        R"([{"currencyName":1,"cardIndex":0,"targetTimeStr":"2026-03-16 12:00:00","currentCount":4}])");
    Engine::Prefs::SetString(RdmTaskManager::DailyTaskIdListJsonKeyPref,
                             R"(["Daily_1","Daily_2","Daily_3","Daily_4"])");
    // Today's date keeps the stored list valid, so a case that spoils another key does not set off
    // a new draw.
    Engine::Prefs::SetString(RdmTaskManager::LastGetDailyTaskTimeJsonKeyPref,
                             LocalDateTime::Format(LocalDateTime::Midnight(LocalDateTime::Date(device))));
    // Written last so that it replaces one of the good texts above.
    Engine::Prefs::SetString(c.key, c.text);

    RdmTaskManager& manager = StartApp(Fields(daily));
    EXPECT_EQ(Engine::Prefs::GetString(std::string(c.key) + ".damaged"), c.text);
    EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Warning, "\"" + std::string(c.key) + "\" does not read"));
    // Held as a string so that the comparisons below compare text and not pointers.
    const std::string key = c.key;
    if (key == RdmTaskManager::TaskJsonPrefKey) {
      EXPECT_EQ(RdmTaskManager::GetTask("Daily_1").currentCount, 0) << "the configured task, fresh";
      // The good text held one task, so six entries show that the store was rebuilt from the whole
      // pool at the start, without a save by the test.
      EXPECT_EQ(Stored(key).size(), 6u) << "written again from the configurations";
      EXPECT_EQ(manager.ActiveOrderTasks().size(), 1u) << "the other keys are untouched";
    } else if (key == RdmTaskManager::ActiveOrderTaskListJsonKeyPref) {
      EXPECT_TRUE(manager.ActiveOrderTasks().empty());
      // The spoiled text is already replaced by an empty list, so the next start finds nothing to
      // complain about.
      EXPECT_EQ(Stored(key), json::array());
      EXPECT_EQ(RdmTaskManager::GetTask("Daily_1").currentCount, 2);
    } else if (key == RdmTaskManager::DailyTaskIdListJsonKeyPref) {
      EXPECT_EQ(manager.DailyTaskList().size(), 4u) << "drawn";
      // The new draw may pick any four of the six, so storage is compared with the manager's own
      // list and not with fixed ids.
      EXPECT_EQ(Stored(key), json(DailyIds(manager)));
    } else {
      EXPECT_EQ(Engine::Prefs::GetString(key),
                LocalDateTime::Format(LocalDateTime::Midnight(LocalDateTime::Date(device))))
          << "today";
      // The stored four remain in their order: an unreadable date is replaced by today's and does
      // not count as a change of day.
      EXPECT_EQ(DailyIds(manager), (std::vector<std::string>{"Daily_1", "Daily_2", "Daily_3", "Daily_4"}));
    }
  }
}

}  // namespace
}  // namespace RewardTaskTests
