// The live form of a task group: its id and its linked sub-task configurations, in order. Its
// tasks are the task manager's live tasks of those ids. Main thread only.
#pragma once

#include "reward/tasks/RdmTaskConfig.h"

#include <string>
#include <vector>

struct RdmTaskGroup {
  std::string id;
  std::vector<RdmTaskConfig> subTaskConfigs;

  // Every sub-task is complete (the first incomplete one answers false). Needs the task manager
  // (RdmTaskManager::GetTask, which throws without one).
  bool IsTaskCompleted() const;
};
