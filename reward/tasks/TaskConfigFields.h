// The scene-data form of the task manager's configurations, read for the component registry.
// A task configuration is an object {"id", "type", "targetCount", "affiliation", "currencyName",
// "eventName"} with the enumerations by their exact names ("WatchVideo", "SubTask", "USD",
// "FreePP"); the reward's currency and occasion may be left out (USD, FreePP: sub-tasks have no
// reward of their own). A group is {"id", "subTaskConfigs": ["task id", ...]}, its sub-tasks named
// by the ids of task configurations. Anything else (a missing or unknown member, a wrong type, a
// name that names no value) throws Engine::FieldError naming the item and member.
#pragma once

#include "reward/tasks/RdmTaskConfig.h"
#include "reward/tasks/RdmTaskGroupConfig.h"

#include <nlohmann/json.hpp>

#include <vector>

class TaskConfigFields {
 public:
  static std::vector<RdmTaskConfig> ReadTaskConfigs(const nlohmann::json& value);
  static std::vector<RdmTaskGroupConfig> ReadTaskGroupConfigs(const nlohmann::json& value);
};
