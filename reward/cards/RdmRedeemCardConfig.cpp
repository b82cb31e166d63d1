/*
 * Works out whether a card can be cashed out and keeps its redeemed flag. The item's value and the
 * player's balance are cut to whole units in a fresh task, the cash check compares the two counts,
 * and the full check then asks the task manager about the sub-tasks. The flag feeds back into the
 * cash task, so redeeming changes what later reads report.
 */
#include "reward/cards/RdmRedeemCardConfig.h"

#include "platform/store/Prefs.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"
#include "reward/tasks/RdmTaskManager.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// Whole units toward zero, held inside the task's 32-bit count (a value beyond it, or not a
// number, is no amount a card can reach or hold).
std::int32_t WholeUnits(float value) {
  // Tested first because both range comparisons below are false for NaN, which would then reach
  // the cast.
  if (std::isnan(value)) return 0;
  // Compared as double because float cannot hold 2147483647 exactly. The limits must be handled
  // before the cast, as converting an out-of-range value to an integer is undefined.
  const double whole = std::trunc(static_cast<double>(value));
  if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
    return std::numeric_limits<std::int32_t>::max();
  }
  if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
    return std::numeric_limits<std::int32_t>::min();
  }
  return static_cast<std::int32_t>(whole);
}

}  // namespace

std::string RdmRedeemCardConfig::RedeemStatusKey() const {
  // The flag belongs to a position in the item list, not to the item itself: if the list is
  // reordered, the stored flag stays with the index.
  return std::string(RedeemStatusPrevStr) + std::string(ToName(currencyName)) + std::to_string(itemIndex);
}

RdmTask RdmRedeemCardConfig::DefaultTask() const {
  // A negative index must be caught before the cast, which would turn -1 into a huge position.
  const RdmNS::RdmItem* item =
      itemIndex >= 0 ? RdmSdkManager::GetTargetRdmItem(currencyName, static_cast<std::size_t>(itemIndex)) : nullptr;
  if (item == nullptr) {
    throw std::out_of_range("the redeem module lists no item " + std::to_string(itemIndex) + " of " +
                            std::string(ToName(currencyName)) + " for its card");
  }
  RdmTask task;
  task.type = RdmTaskType::Cash;
  task.affiliation = RdmTaskAffiliation::SubTask;
  task.currencyName = currencyName;
  task.targetCount = WholeUnits(item->value);
  // A redeemed card gets its target as its count, so it stays cash-complete even when the balance
  // is lower than the item's value.
  task.currentCount = IsRedeemed() ? task.targetCount : WholeUnits(CurrencyManager::GetCash(currencyName));
  return task;
}

bool RdmRedeemCardConfig::IsCashComplete() const {
  const RdmTask task = DefaultTask();
  return task.currentCount >= task.targetCount;
}

bool RdmRedeemCardConfig::IsComplete() const {
  if (!IsCashComplete()) return false;
  for (const RdmTaskConfig& sub : taskGroupConfig.subTaskConfigs) {
    // Progress is looked up by id in the task manager, because the configs held here are copies.
    // With no sub-tasks, cash alone decides.
    if (!RdmTaskManager::GetTask(sub.id).IsCompleted()) return false;
  }
  return true;
}

bool RdmRedeemCardConfig::IsRedeemed() const { return Engine::Prefs::GetInt(RedeemStatusKey(), 0) == 1; }

void RdmRedeemCardConfig::SetToRedeemed() const { Engine::Prefs::SetInt(RedeemStatusKey(), 1); }
