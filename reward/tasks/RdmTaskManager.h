// Owns every task of the game (daily tasks of the task center, sub-tasks of the redeem cards,
// long tasks of the prize center) and the running countdown orders, a component of the game
// scene made once. When created it restores the stored tasks, adds the configured ones (a
// configuration with a target below 1 or a repeated id is refused, logged), links the groups,
// and restores today's daily list or draws one; then it checks the device's date every second
// of scaled game time and draws a new list when the date changed (either way). Progress is
// reported through AddTaskCount only. Stored texts that do not read are moved aside
// (StoredText) and the manager starts without them. Tasks live as long as the manager and keep
// their addresses; orders are shared with their holders. Main thread only.
//
// Stored: "TaskJsonPrefKey" (every task, stored ones first in their stored order, then new
// configured ones), "ActiveOrderTaskListJsonKeyPref" (the orders), "dailyTaskIdListJsonKeyPref"
// (today's ids in draw order), "LastGetDailyTaskTimeJsonKeyPref" (the midnight of the draw's
// device date, LocalDateTime): JSON of the records' public fields, enumerations as numbers.
#pragma once

#include "platform/engine/Component.h"
#include "platform/routine/Timer.h"
#include "reward/common/CurrencyName.h"
#include "reward/tasks/RdmTask.h"
#include "reward/tasks/RdmTaskConfig.h"
#include "reward/tasks/RdmTaskGroup.h"
#include "reward/tasks/RdmTaskGroupConfig.h"
#include "reward/tasks/RdmTaskType.h"
#include "reward/tasks/RedeemActiveTask.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class RdmTaskManager : public Engine::Component {
 public:
  static constexpr const char* TaskJsonPrefKey = "TaskJsonPrefKey";
  static constexpr const char* ActiveOrderTaskListJsonKeyPref = "ActiveOrderTaskListJsonKeyPref";
  static constexpr const char* DailyTaskIdListJsonKeyPref = "dailyTaskIdListJsonKeyPref";
  static constexpr const char* LastGetDailyTaskTimeJsonKeyPref = "LastGetDailyTaskTimeJsonKeyPref";
  static constexpr double DailyCheckSeconds = 1.0;

  // Scene data. dailyTaskCount is lowered to the daily pool's size when a draw finds it smaller.
  std::int32_t dailyTaskCount = 4;
  std::vector<RdmTaskConfig> taskConfigs;
  std::vector<RdmTaskGroupConfig> taskGroupConfigs;

  // The component while it lives, else null.
  static RdmTaskManager* Instance();
  // The live task of that id (stored or configured). Throws std::out_of_range for an id no task
  // has, std::logic_error without a task manager.
  static RdmTask& GetTask(std::string_view id);

  // Today's daily tasks in draw order (a new list each call).
  std::vector<RdmTask*> DailyTaskList() const;
  // Adds count to every configured task of the type and, for WatchVideo, one video to every
  // running order (one per report); then saves.
  void AddTaskCount(RdmTaskType type, std::int32_t count);
  // Sets the count of every configured task of the type to 0, then saves.
  void ClearTaskCount(RdmTaskType type);
  // Writes the tasks and the orders.
  void SaveTask();
  // The running order of the card; made with a fresh deadline, added and saved when none runs.
  std::shared_ptr<RedeemActiveTask> GetActiveOrderTask(CurrencyName currencyName, std::int32_t index);
  // Drops the card's first running order from memory; storage follows at the next SaveTask.
  void RemoveActiveOrderTask(CurrencyName currencyName, std::int32_t index);
  const std::vector<std::shared_ptr<RedeemActiveTask>>& ActiveOrderTasks() const { return _activeOrderTasks; }
  // Draws a new daily list when the device's local date is not the last draw's.
  void CheckDailyTaskTime();
  // The live group of that id, in taskGroupConfigs order; nullptr when none was accepted.
  const RdmTaskGroup* GetTaskGroup(std::string_view id) const;
  // Accepts a task configuration after the start (the tasks of a card made at run time): from
  // then on it counts like a configured task, a stored task of that id keeps its stored fields,
  // and it is written with the next SaveTask. False (logged) for what the start refuses too: no
  // id, a target below 1, the id of an accepted configuration.
  bool AddTaskConfig(const RdmTaskConfig& config);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  RdmTask* FindTask(std::string_view id) const;
  RdmTask& AddTask(RdmTask task);
  void LoadTasks();
  void LoadGroups();
  void LoadDailyList();
  void GetNewDailyTaskIdList();
  void StoreDailyDate();
  void ScheduleDailyCheck();

  // Every task in stored-then-configured order, and the lookup by id.
  std::vector<std::unique_ptr<RdmTask>> _tasks;
  std::map<std::string, RdmTask*, std::less<>> _taskDict;
  // The accepted configurations by id, for linking the groups.
  std::map<std::string, RdmTaskConfig, std::less<>> _acceptedConfigs;
  std::vector<RdmTaskGroup> _taskGroups;
  std::vector<RdmTask*> _allDailyTaskList;
  std::array<std::vector<RdmTask*>, RdmTaskTypeCount> _typeTaskListDict;
  std::vector<std::shared_ptr<RedeemActiveTask>> _activeOrderTasks;
  std::vector<std::string> _todayDailyTaskIdList;
  std::chrono::year_month_day _lastGetDailyTaskTime{};
  Engine::Timer _dailyCheck;

  inline static RdmTaskManager* _instance = nullptr;
};
