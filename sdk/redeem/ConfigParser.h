// Turns the rule names of the remote configuration into rule objects. Unknown pop-rule and
// cash-rule kinds give nullptr (the rule is left out); a pop rule whose number texts do not read
// cannot be built and throws RdmRuleError with the reason. Main thread only.
#pragma once

#include "sdk/redeem/CoinRule.h"
#include "sdk/redeem/EventPopManager.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmEnvironment.h"
#include "sdk/redeem/ValueLimit.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace RdmNS {

class BaseCostTotalCashRule;

class RdmRuleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConfigParser {
 public:
  // "cost_total" or "rand_cost_total"; `source` must outlive the rule.
  static std::unique_ptr<BaseCostTotalCashRule> ParseCashRule(const std::string& currency, const CashRule& cashRule,
                                                              const RdmCashSource& source);
  // "event_with_interval", "event_with_cooldown" or "event_with_rate".
  static std::unique_ptr<BaseEventPopManager> ParsePopRule(const PopRule& popRule,
                                                           std::shared_ptr<const RdmEnvironment> environment);
  // "fixed_coin" with its amount; every other name (also none) draws at random.
  static std::unique_ptr<CoinRule> ParseCoinRule(const PopRule& popRule,
                                                 std::shared_ptr<const RdmEnvironment> environment);
};

}  // namespace RdmNS
