// A popup decision of the redeem module: may a reward popup appear, for how much and how it is
// offered. Refusals are results with a reason, never errors. A value record; main thread only.
#pragma once

#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/RdmConfig.h"

#include <optional>
#include <string>

namespace RdmNS {

struct CanShowResult {
  std::optional<std::string> currency;
  bool isFloat = false;
  bool canShow = false;
  std::string reason;
  PickCondition pickCondition = PickCondition::direct;
  CoinRuleType coinRuleType = CoinRuleType::Unknow;
  float value = 0;

  // canShow true; `value` rounded down to a whole number unless `isFloat`.
  static CanShowResult Success(std::string currency, bool isFloat, PickCondition pc, CoinRuleType coinRuleType,
                               float value);
  static CanShowResult Fail(std::string reason);
};

}  // namespace RdmNS
