// A named, ordered group of sub-tasks (the order tasks of one redeem card). The group names its
// sub-tasks by id: when the task manager is created it links each entry to the task
// configuration of that id, so a group and the task list never disagree. Plain value.
#pragma once

#include "reward/tasks/RdmTaskConfig.h"

#include <string>
#include <vector>

struct RdmTaskGroupConfig {
  std::string id;
  std::vector<RdmTaskConfig> subTaskConfigs;
};
