/*
 * Keeps the game's tasks, countdown orders and daily list in memory and writes them to Prefs.
 * Awake loads tasks, then groups, then the daily list, because each later step reads what the
 * first one filled. _tasks owns the tasks, and the id lookup, the type lists and the daily pool
 * point into it. Progress reports go through the type lists and end in a save, while a repeating
 * timer compares the device date with that of the last draw and replaces the daily list when they
 * differ.
 */
#include "reward/tasks/RdmTaskManager.h"

#include "platform/engine/Random.h"
#include "platform/log/Log.h"
#include "platform/store/Prefs.h"
#include "reward/tasks/StoredTasks.h"
#include "reward/time/DeviceClock.h"
#include "reward/time/LocalDateTime.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

namespace {

// The draw and the check both take their date from here, so they compare the same clock.
std::chrono::year_month_day DeviceToday() { return LocalDateTime::Date(DeviceClock::Now()); }

std::vector<RdmTask*>& OfType(std::array<std::vector<RdmTask*>, RdmTaskTypeCount>& lists, RdmTaskType type) {
  // The type's number is the index and is not range-checked, so it must name a real type.
  return lists[static_cast<std::size_t>(type)];
}

// Why the daily list cannot be today's list of this pool; empty when it can.
std::string MismatchWithPool(const std::vector<std::string>& ids, const std::vector<RdmTask*>& pool) {
  // The views point into ids, which outlives this set.
  std::set<std::string_view> seen;
  for (const std::string& id : ids) {
    const bool inPool = std::any_of(pool.begin(), pool.end(), [&](const RdmTask* task) { return task->id == id; });
    if (!inPool) return "it names \"" + id + "\", which is no longer a daily task";
    if (!seen.insert(id).second) return "it names \"" + id + "\" twice";
  }
  return {};
}

}  // namespace

RdmTaskManager* RdmTaskManager::Instance() { return _instance; }

// Throws instead of returning null, so callers can use the reference at once. It stays valid as
// long as the manager, since tasks are never removed.
RdmTask& RdmTaskManager::GetTask(std::string_view id) {
  if (_instance == nullptr) throw std::logic_error("no RdmTaskManager to get the task \"" + std::string(id) + "\" of");
  RdmTask* task = _instance->FindTask(id);
  if (task == nullptr) throw std::out_of_range("no task has the id \"" + std::string(id) + "\"");
  return *task;
}

RdmTask* RdmTaskManager::FindTask(std::string_view id) const {
  const auto it = _taskDict.find(id);
  return it != _taskDict.end() ? it->second : nullptr;
}

RdmTask& RdmTaskManager::AddTask(RdmTask task) {
  // Each task has its own allocation, so growing the vector does not move it and the raw pointers
  // in the other lists stay valid.
  _tasks.push_back(std::make_unique<RdmTask>(std::move(task)));
  RdmTask& added = *_tasks.back();
  // emplace would keep an older entry of the same id. Callers prevent that: stored ids were
  // checked for repeats, and AddTaskConfig looks the id up first.
  _taskDict.emplace(added.id, &added);
  return added;
}

void RdmTaskManager::Awake() {
  // A second component stops here with nothing loaded; OnEnable and OnDestroy test _instance too,
  // so it neither starts a timer nor clears the first one's registration.
  if (_instance != nullptr && _instance != this) {
    Engine::Log::Warning("a second RdmTaskManager is ignored: the game scene holds one");
    return;
  }
  _instance = this;
  if (dailyTaskCount < 0) {
    Engine::Log::Error("RdmTaskManager: dailyTaskCount " + std::to_string(dailyTaskCount) + " is refused; 0 used");
    dailyTaskCount = 0;
  }
  LoadTasks();
  LoadGroups();
  LoadDailyList();
}

void RdmTaskManager::OnEnable() {
  if (_instance == this) ScheduleDailyCheck();
}

void RdmTaskManager::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}

// Each run starts the next one after its check, which makes the single timer repeat.
void RdmTaskManager::ScheduleDailyCheck() {
  // Bound to this component: disabling drops it, and OnEnable starts it again.
  _dailyCheck = Engine::Timer::Start(
      DailyCheckSeconds,
      [this] {
        CheckDailyTaskTime();
        ScheduleDailyCheck();
      },
      Engine::Timer::Clock::Scaled, Self());
}

void RdmTaskManager::LoadTasks() {
  // Stored tasks come first so that the configurations below find them and keep their progress. A
  // stored task that no configuration names is still saved and found by id, but it joins neither
  // the type lists nor the daily pool.
  if (auto stored = StoredTasks::ReadTasks(TaskJsonPrefKey)) {
    for (RdmTask& task : *stored) AddTask(std::move(task));
  }
  for (const RdmTaskConfig& config : taskConfigs) AddTaskConfig(config);
  if (auto stored = StoredTasks::ReadOrders(ActiveOrderTaskListJsonKeyPref)) {
    for (RedeemActiveTask& order : *stored) {
      _activeOrderTasks.push_back(std::make_shared<RedeemActiveTask>(std::move(order)));
    }
  }
  // Puts newly configured tasks into storage without waiting for a progress report.
  SaveTask();
}

bool RdmTaskManager::AddTaskConfig(const RdmTaskConfig& config) {
  const auto refuse = [&config](const std::string& why) {
    Engine::Log::Error("RdmTaskManager: the task configuration \"" + config.id + "\" is refused: " + why);
    return false;
  };
  if (config.id.empty()) return refuse("it has no id");
  if (config.targetCount < 1) return refuse("its target " + std::to_string(config.targetCount) + " is below 1");
  // Recording the configuration doubles as the test for a repeated id. It comes after the other
  // checks so that a refused configuration leaves no entry for a group to link to.
  if (!_acceptedConfigs.emplace(config.id, config).second) return refuse("an earlier configuration has the same id");
  // A stored task keeps its stored fields over the configuration's.
  RdmTask* found = FindTask(config.id);
  // With a stored target of 3 and a configured one of 5, the task keeps 3. The lists below
  // likewise go by the task's own affiliation and type.
  RdmTask& task = found != nullptr ? *found : AddTask(RdmTask::FromConfig(config));
  if (task.affiliation == RdmTaskAffiliation::DailyTask) _allDailyTaskList.push_back(&task);
  OfType(_typeTaskListDict, task.type).push_back(&task);
  return true;
}

void RdmTaskManager::LoadGroups() {
  for (const RdmTaskGroupConfig& config : taskGroupConfigs) {
    const auto refuse = [&config](const std::string& why) {
      Engine::Log::Error("RdmTaskManager: the task group \"" + config.id + "\" is refused: " + why);
    };
    // Looks among accepted groups, so a refused group does not block a later one of the same id.
    if (GetTaskGroup(config.id) != nullptr) {
      refuse("an earlier group has the same id");
      continue;
    }
    RdmTaskGroup group{config.id, {}};
    // An entry's id is all that is used; its other fields come from the accepted configuration.
    // The loop stops at the first id without one, so the number linked is also that entry's index:
    // for a, b, c with b missing, one is linked, 1 differs from 3, and entry 1 names b.
    for (const RdmTaskConfig& sub : config.subTaskConfigs) {
      const auto accepted = _acceptedConfigs.find(sub.id);
      if (accepted == _acceptedConfigs.end()) break;
      group.subTaskConfigs.push_back(accepted->second);
    }
    if (group.subTaskConfigs.size() != config.subTaskConfigs.size()) {
      refuse("its task \"" + config.subTaskConfigs[group.subTaskConfigs.size()].id +
             "\" has no accepted configuration");
      continue;
    }
    _taskGroups.push_back(std::move(group));
  }
}

void RdmTaskManager::LoadDailyList() {
  // The stored date is not compared with today here. A list from an earlier day is restored first
  // and replaced by the first timed check.
  if (const auto stored = StoredTasks::ReadDate(LastGetDailyTaskTimeJsonKeyPref)) {
    _lastGetDailyTaskTime = *stored;
  } else {
    // Without a readable date, a stored list that still fits the pool is taken as today's.
    _lastGetDailyTaskTime = DeviceToday();
    StoreDailyDate();
  }
  auto ids = StoredTasks::ReadIds(DailyTaskIdListJsonKeyPref);
  if (ids) {
    // The length is not compared with dailyTaskCount, so a changed count takes effect at the next
    // draw.
    if (const std::string mismatch = MismatchWithPool(*ids, _allDailyTaskList); !mismatch.empty()) {
      Engine::Log::Info("RdmTaskManager: today's daily list is drawn again: " + mismatch);
      ids.reset();
    }
  }
  if (!ids || _allDailyTaskList.empty()) {
    GetNewDailyTaskIdList();
  } else {
    _todayDailyTaskIdList = std::move(*ids);
  }
}

void RdmTaskManager::GetNewDailyTaskIdList() {
  // Resets the whole daily pool, not just the tasks about to be drawn.
  for (RdmTask* task : _allDailyTaskList) {
    task->currentCount = 0;
    task->isClaimed = false;
  }
  _todayDailyTaskIdList.clear();
  std::vector<RdmTask*> candidates = _allDailyTaskList;
  // With 3 tasks in the pool and 4 wanted, 3 are drawn. Without this the loop would go on drawing
  // from an empty candidate list.
  if (static_cast<std::int32_t>(candidates.size()) < dailyTaskCount) {
    dailyTaskCount = static_cast<std::int32_t>(candidates.size());
  }
  for (std::int32_t i = 0; i < dailyTaskCount; ++i) {
    const int index = Engine::Random::Range(0, static_cast<int>(candidates.size()));
    _todayDailyTaskIdList.push_back(candidates[static_cast<std::size_t>(index)]->id);
    // Removing the drawn candidate keeps an id from being drawn twice; the next range shrinks with
    // the list.
    candidates.erase(candidates.begin() + index);
  }
  Engine::Prefs::SetString(DailyTaskIdListJsonKeyPref, Engine::Json::ToJsonText(_todayDailyTaskIdList));
  _lastGetDailyTaskTime = DeviceToday();
  StoreDailyDate();
  // The reset belongs with the new list: a restart before the next report must not bring back
  // yesterday's progress (or claims) on today's tasks.
  SaveTask();
}

void RdmTaskManager::StoreDailyDate() {
  // Stored as a full date-time at midnight because ReadDate parses that form and keeps the date
  // part.
  Engine::Prefs::SetString(LastGetDailyTaskTimeJsonKeyPref,
                           LocalDateTime::Format(LocalDateTime::Midnight(_lastGetDailyTaskTime)));
}

void RdmTaskManager::CheckDailyTaskTime() {
  // A draw sets the date to today, so later checks do nothing until the date differs again.
  if (DeviceToday() != _lastGetDailyTaskTime) GetNewDailyTaskIdList();
}

std::vector<RdmTask*> RdmTaskManager::DailyTaskList() const {
  std::vector<RdmTask*> list;
  list.reserve(_todayDailyTaskIdList.size());
  // Every id of the list is a task of the daily pool (checked when it was read or drawn).
  for (const std::string& id : _todayDailyTaskIdList) list.push_back(FindTask(id));
  return list;
}

void RdmTaskManager::AddTaskCount(RdmTaskType type, std::int32_t count) {
  // Covers tasks of any affiliation, drawn today or not, and does not stop at the target.
  for (RdmTask* task : OfType(_typeTaskListDict, type)) task->currentCount += count;
  if (type == RdmTaskType::WatchVideo) {
    // A report of 3 videos adds 3 to each matching task but 1 to each order.
    for (const auto& order : _activeOrderTasks) order->currentCount += 1;
  }
  SaveTask();
}

void RdmTaskManager::ClearTaskCount(RdmTaskType type) {
  // Running orders keep their counts, even for WatchVideo.
  for (RdmTask* task : OfType(_typeTaskListDict, type)) task->currentCount = 0;
  SaveTask();
}

void RdmTaskManager::SaveTask() {
  // The lists hold pointers, so the records are copied into plain vectors for the JSON writer, in
  // their existing order.
  std::vector<RdmTask> taskList;
  taskList.reserve(_tasks.size());
  for (const auto& task : _tasks) taskList.push_back(*task);
  std::vector<RedeemActiveTask> orders;
  orders.reserve(_activeOrderTasks.size());
  for (const auto& order : _activeOrderTasks) orders.push_back(*order);
  Engine::Prefs::SetString(TaskJsonPrefKey, Engine::Json::ToJsonText(taskList));
  Engine::Prefs::SetString(ActiveOrderTaskListJsonKeyPref, Engine::Json::ToJsonText(orders));
}

// Currency and card index together identify an order. The caller shares it with the list, so later
// reports show up in the caller's copy of the pointer.
std::shared_ptr<RedeemActiveTask> RdmTaskManager::GetActiveOrderTask(CurrencyName currencyName, std::int32_t index) {
  for (const auto& order : _activeOrderTasks) {
    if (order->currencyName == currencyName && order->cardIndex == index) return order;
  }
  auto order = std::make_shared<RedeemActiveTask>(currencyName, index);
  _activeOrderTasks.push_back(order);
  SaveTask();
  return order;
}

void RdmTaskManager::RemoveActiveOrderTask(CurrencyName currencyName, std::int32_t index) {
  const auto it = std::find_if(_activeOrderTasks.begin(), _activeOrderTasks.end(), [&](const auto& order) {
    return order->currencyName == currencyName && order->cardIndex == index;
  });
  // A holder's shared pointer keeps the removed order alive, but reports no longer reach it. Does
  // nothing when the card has no order.
  if (it != _activeOrderTasks.end()) _activeOrderTasks.erase(it);
}

// The pointer leads into _taskGroups, which grows only while the groups load, so it stays valid
// afterwards.
const RdmTaskGroup* RdmTaskManager::GetTaskGroup(std::string_view id) const {
  const auto it =
      std::find_if(_taskGroups.begin(), _taskGroups.end(), [id](const RdmTaskGroup& group) { return group.id == id; });
  return it != _taskGroups.end() ? &*it : nullptr;
}
