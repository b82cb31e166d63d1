/*
 * Maps configured rule names to the classes that carry them out, handing each new rule to the
 * caller as a unique_ptr. Names are compared exactly, case included. The methods treat an unknown
 * name differently: cash and pop rules come back as nullptr, which the caller must check, while a
 * coin rule falls back to the random draw.
 */
#include "sdk/redeem/ConfigParser.h"

#include "sdk/redeem/CostTotalCashRule.h"
#include "sdk/redeem/RdmBase.h"

namespace RdmNS {

std::unique_ptr<BaseCostTotalCashRule> ConfigParser::ParseCashRule(const std::string& currency,
                                                                   const CashRule& cashRule,
                                                                   const RdmCashSource& source) {
  if (cashRule.name == "cost_total") return std::make_unique<CostTotalCashRule>(currency, cashRule, source);
  if (cashRule.name == "rand_cost_total") return std::make_unique<RandCostTotalCashRule>(currency, cashRule, source);
  return nullptr;
}

std::unique_ptr<BaseEventPopManager> ConfigParser::ParsePopRule(const PopRule& popRule,
                                                                std::shared_ptr<const RdmEnvironment> environment) {
  if (popRule.name == "event_with_interval") return std::make_unique<EventWithInterval>(popRule, std::move(environment));
  if (popRule.name == "event_with_cooldown") return std::make_unique<EventWithCoolDown>(popRule, std::move(environment));
  if (popRule.name == "event_with_rate") return std::make_unique<EventWithRate>(popRule, std::move(environment));
  return nullptr;
}

std::unique_ptr<CoinRule> ConfigParser::ParseCoinRule(const PopRule& popRule,
                                                      std::shared_ptr<const RdmEnvironment> environment) {
  if (popRule.coinRuleName == "fixed_coin") {
    try {
      return std::make_unique<FixedCoinRule>(RdmBase::ParseFloat(popRule.coinNum));
    } catch (const std::invalid_argument& error) {
      // RdmRuleError is a runtime_error, so handlers for invalid_argument do not catch it; the
      // event name, or "null", tells which rule failed.
      throw RdmRuleError("fixed_coin rule of event " + popRule.eventName.value_or("null") + ": coin_num " + error.what());
    }
  }
  return std::make_unique<RandCoinRule>(std::move(environment));
}

}  // namespace RdmNS
