// A countdown order: a cash-out of a card whose value was taken at once and that is delivered
// when the player has watched the card's number of videos before the deadline, three days after
// the order was made on the synchronised clock (RdmTimeManager). The public fields are its
// stored JSON, in this order; the deadline is a LocalDateTime text. Main thread only.
#pragma once

#include "platform/json/JsonMapper.h"
#include "reward/common/CurrencyName.h"

#include <cstdint>
#include <string>

struct RedeemActiveTask {
  static constexpr const char* ShowAdConditionName = "show_ad_number";
  // The videos a card asks for when its item names no such condition.
  static constexpr std::int32_t DefaultTargetCount = 200;

  CurrencyName currencyName = CurrencyName::USD;
  std::int32_t cardIndex = 0;
  std::string targetTimeStr;
  std::int32_t currentCount = 0;

  RedeemActiveTask() = default;
  // A new order of the card, due three days from the synchronised clock's now.
  RedeemActiveTask(CurrencyName currency, std::int32_t index);

  // The value of the first "show_ad_number" condition of the card's item in the redeem module;
  // DefaultTargetCount when the item has none, and when the module lists no such item (it is
  // not open, or the index is beyond its list).
  std::int32_t TargetCount() const;
  // Time left to the deadline on the synchronised clock as TimeSpanText; timeOut is true once
  // any part is negative. A deadline text that does not read counts as passed (logged).
  std::string RemainTime(bool& timeOut) const;
};

NOTESWIPE_JSON_RECORD(RedeemActiveTask, currencyName, cardIndex, targetTimeStr, currentCount)
