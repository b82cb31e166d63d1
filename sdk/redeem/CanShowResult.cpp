/*
 * Builds the two outcomes of a popup decision; a refusal keeps the defaults of all fields but the
 * reason, so canShow stays false and value 0.
 */
#include "sdk/redeem/CanShowResult.h"

#include <cmath>

namespace RdmNS {

CanShowResult CanShowResult::Success(std::string currency, bool isFloat, PickCondition pc, CoinRuleType coinRuleType,
                                     float value) {
  CanShowResult result;
  result.currency = std::move(currency);
  result.isFloat = isFloat;
  result.canShow = true;
  result.pickCondition = pc;
  result.coinRuleType = coinRuleType;
  // 2.75 becomes 2 when the currency is not a float one.
  result.value = isFloat ? value : std::floor(value);
  return result;
}

CanShowResult CanShowResult::Fail(std::string reason) {
  CanShowResult result;
  result.reason = std::move(reason);
  return result;
}

}  // namespace RdmNS
