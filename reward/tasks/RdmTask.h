// One task's live and stored state; the public fields are its stored JSON, in this order. The
// count of an ActiveDay task is the redeem module's active-day counter and that of a PassLevel
// task the module's level counter: every reading operation copies the counter into
// currentCount first. Any other task counts currentCount. A target below 1 counts as reached.
// Main thread only (the counters are the module's).
#pragma once

#include "platform/json/JsonMapper.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"
#include "reward/tasks/RdmTaskConfig.h"
#include "reward/tasks/RdmTaskType.h"

#include <cstdint>
#include <string>

struct RdmTask {
  std::string id;
  std::int32_t targetCount = 0;
  std::int32_t currentCount = 0;
  RdmTaskType type = RdmTaskType::WatchVideo;
  RdmTaskAffiliation affiliation = RdmTaskAffiliation::DailyTask;
  CurrencyName currencyName = CurrencyName::USD;
  RdmEventName eventName = RdmEventName::FreePP;
  bool isClaimed = false;

  // A task of the configuration, not started and not claimed.
  static RdmTask FromConfig(const RdmTaskConfig& config);

  bool IsCompleted();
  // Count over target, not clamped; 1 for a target below 1.
  float ProgressPercent();
  // "<color=red>(3/5)</color>" while below the target, then green (rich text for the labels).
  std::string ProgressDesText();
  // The type's description with the target: "Reccive 3 video rewards"; empty for ContinueLogin.
  std::string Description() const;
  // Not saved: the caller saves the tasks.
  void SetToClaimed() { isClaimed = true; }

 private:
  std::int32_t Count();
};

NOTESWIPE_JSON_RECORD(RdmTask, id, targetCount, currentCount, type, affiliation, currencyName, eventName, isClaimed)
