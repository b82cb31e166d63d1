/*
 * Names the coin rule kinds and settles the fixed amount against the cash rule's range.
 */
#include "sdk/redeem/CoinRule.h"

namespace RdmNS {

const char* ToString(CoinRuleType type) {
  switch (type) {
    case CoinRuleType::Rand: return "Rand";
    case CoinRuleType::Fixed: return "Fixed";
    case CoinRuleType::Unknow: break;
  }
  return "Unknow";
}

float FixedCoinRule::GetValue(const ValueLimit& vl) const {
  switch (vl.cashRuleManagerType) {
    case CashRuleManagerType::RandCostTotalCashRule: return _fixedValue;
    // With maxLimit 5, a fixed 4.5 is returned, while 5 itself gives -1.
    case CashRuleManagerType::CostTotalCashRule: return _fixedValue < vl.maxLimit ? _fixedValue : -1.0f;
    case CashRuleManagerType::Unknow: break;
  }
  return -1.0f;
}

}  // namespace RdmNS
