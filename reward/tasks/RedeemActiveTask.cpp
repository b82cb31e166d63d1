/*
 * Holds a countdown order's deadline and its video target. The deadline is fixed as text at
 * creation, and both it and the time left use RdmTimeManager's clock, so they can be subtracted.
 * The target is looked up in the redeem module at each call and not stored.
 */
#include "reward/tasks/RedeemActiveTask.h"

#include "platform/log/Log.h"
#include "reward/time/LocalDateTime.h"
#include "reward/time/RdmTimeManager.h"
#include "reward/time/TimeSpanText.h"
#include "sdk/redeem/RdmApi.h"

#include <chrono>

RedeemActiveTask::RedeemActiveTask(CurrencyName currency, std::int32_t index)
    : currencyName(currency),
      cardIndex(index),
      targetTimeStr(LocalDateTime::Format(RdmTimeManager::NowTime() + std::chrono::hours(3 * 24))) {}

std::int32_t RedeemActiveTask::TargetCount() const {
  // Checked before the cast below, which would turn a negative index into a huge one.
  if (cardIndex < 0) return DefaultTargetCount;
  const RdmNS::RdmItem* item =
      RdmNS::RdmApi::GetRdmItemByIndex(std::string(ToName(currencyName)), static_cast<std::size_t>(cardIndex));
  if (item == nullptr) return DefaultTargetCount;
  for (const RdmNS::RdmItemCondition& condition : item->conditions) {
    if (condition.name == ShowAdConditionName) return condition.value;
  }
  return DefaultTargetCount;
}

std::string RedeemActiveTask::RemainTime(bool& timeOut) const {
  const LocalDateTime::Parsed deadline = LocalDateTime::Parse(targetTimeStr);
  if (!deadline) {
    Engine::Log::Error("countdown order of " + std::string(ToName(currencyName)) + " card " +
                       std::to_string(cardIndex) + ": " + deadline.error + "; counted as passed");
    // Set on both paths, so the caller need not initialise it.
    timeOut = true;
    return TimeSpanText{}.ToString();
  }
  const TimeSpanText remain = TimeSpanText::Of(*deadline.value - RdmTimeManager::NowTime());
  // Exactly zero time left does not count as passed; the deadline must lie behind the clock.
  timeOut = remain.IsNegative();
  return remain.ToString();
}
