// The configuration of one task (scene data of the task manager): its key, what it counts and
// how many, its family, and the currency and occasion asked of the redeem module for its reward.
// A target below 1 is refused by the task manager. Plain value.
#pragma once

#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/tasks/RdmTaskType.h"

#include <cstdint>
#include <string>

struct RdmTaskConfig {
  std::string id;
  RdmTaskType type = RdmTaskType::WatchVideo;
  std::int32_t targetCount = 1;
  RdmTaskAffiliation affiliation = RdmTaskAffiliation::DailyTask;
  CurrencyName currencyName = CurrencyName::USD;
  RdmEventName eventName = RdmEventName::FreePP;
};
