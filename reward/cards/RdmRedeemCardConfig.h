// One cash-out card: the redeem module's item at `itemIndex` of `currencyName`'s item list, and
// the order tasks (a group of the task manager) that mirror the item's conditions. The cash
// condition is a task built afresh on each read; whole units are compared (a balance of 9.99 does
// not reach a card of 10, 10.2 reaches one of 10.5). The redeemed flag is the preferences-store
// integer "RedeemStatus" + currency name + index ("RedeemStatusUSD0"), 1 once redeemed.
//
// DefaultTask, IsCashComplete and IsComplete need the module to list the item (throws
// std::out_of_range otherwise); IsComplete needs the task manager (RdmTaskManager::GetTask).
// Main thread only.
#pragma once

#include "reward/common/CurrencyName.h"
#include "reward/tasks/RdmTask.h"
#include "reward/tasks/RdmTaskGroupConfig.h"

#include <cstdint>
#include <string>

struct RdmRedeemCardConfig {
  static constexpr const char* RedeemStatusPrevStr = "RedeemStatus";

  CurrencyName currencyName = CurrencyName::USD;
  std::int32_t itemIndex = 0;
  // The card's sub-tasks: the ids of live tasks of the task manager, in the order they are shown.
  RdmTaskGroupConfig taskGroupConfig;

  // A Cash task: target = the item's value, current = the true balance, both truncated toward
  // zero; a redeemed card reads its target as its current count.
  RdmTask DefaultTask() const;
  bool IsCashComplete() const;
  // Cash, then every sub-task in list order (the first incomplete one answers false).
  bool IsComplete() const;
  bool IsRedeemed() const;
  void SetToRedeemed() const;

  // "RedeemStatus" + currency name + index in decimal.
  std::string RedeemStatusKey() const;
};
