/*
 * Checks a group against the live tasks; a group without sub-tasks counts as complete.
 */
#include "reward/tasks/RdmTaskGroup.h"

#include "reward/tasks/RdmTaskManager.h"

bool RdmTaskGroup::IsTaskCompleted() const {
  for (const RdmTaskConfig& config : subTaskConfigs) {
    if (!RdmTaskManager::GetTask(config.id).IsCompleted()) return false;
  }
  return true;
}
