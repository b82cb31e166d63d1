/*
 * Builds a task from its configuration and answers questions about its progress. The progress
 * readers go through Count, which may first overwrite currentCount, so they are not const;
 * Description reads the target alone.
 */
#include "reward/tasks/RdmTask.h"

#include "sdk/redeem/RdmApi.h"

RdmTask RdmTask::FromConfig(const RdmTaskConfig& config) {
  RdmTask task;
  task.id = config.id;
  task.targetCount = config.targetCount;
  task.type = config.type;
  task.affiliation = config.affiliation;
  task.currencyName = config.currencyName;
  task.eventName = config.eventName;
  return task;
}

std::int32_t RdmTask::Count() {
  // For these two types the module's counter replaces currentCount at each read, so a value added
  // or cleared by the task manager lasts until the next read.
  if (type == RdmTaskType::ActiveDay) currentCount = RdmNS::RdmApi::GetDayActive();
  if (type == RdmTaskType::PassLevel) currentCount = RdmNS::RdmApi::GetLevel();
  return currentCount;
}

bool RdmTask::IsCompleted() { return Count() >= targetCount; }

float RdmTask::ProgressPercent() {
  const std::int32_t count = Count();
  // Keeps the division below from meeting a zero or negative target.
  if (targetCount < 1) return 1.0f;
  return static_cast<float>(count) / static_cast<float>(targetCount);
}

std::string RdmTask::ProgressDesText() {
  const std::int32_t count = Count();
  return std::string("<color=") + (count < targetCount ? "red" : "green") + ">(" + std::to_string(count) + "/" +
         std::to_string(targetCount) + ")</color>";
}

std::string RdmTask::Description() const {
  const std::string target = std::to_string(targetCount);
  switch (type) {
    case RdmTaskType::WatchVideo:
      return "Reccive " + target + " video rewards";
    case RdmTaskType::ActiveDay:
      return "Active " + target + " days";
    case RdmTaskType::Cash:
      return "Collect $" + target + " to redeem";
    case RdmTaskType::PassLevel:
      return "Pass " + target + " levels";
    case RdmTaskType::ContinueLogin:
      return {};
  }
  // Reached by a number outside the enumeration.
  return {};
}
