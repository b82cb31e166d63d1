/*
 * Joins one currency's cash rule with its event rules and answers whether a popup may show. The
 * constructor builds the rule objects from the configuration; CanShow then asks the cash rule for
 * a range and passes it to EventCanShow, which looks up the rule of that event. A missing cash
 * rule, band or event rule ends in a Fail result with its own reason.
 */
#include "sdk/redeem/CurrencyPopManager.h"

#include "platform/log/Log.h"
#include "sdk/redeem/ConfigParser.h"

namespace RdmNS {

CurrencyPopManager::CurrencyPopManager(CurrencyConfig currencyConfig, const RdmCashSource& source,
                                       std::shared_ptr<const RdmEnvironment> environment)
    : _currencyConfig(std::move(currencyConfig)) {
  // Reads the member, as the parameter has been moved from.
  _cashRuleManager = ConfigParser::ParseCashRule(_currencyConfig.currency, _currencyConfig.cashRule, source);
  for (const PopRule& rule : _currencyConfig.popRules) {
    auto manager = ConfigParser::ParsePopRule(rule, environment);
    if (!manager) continue;
    if (!rule.eventName) {
      // No occasion can ever match a rule without one.
      Engine::Log::Warning("redeem: pop rule " + manager->ToString() + " of " + _currencyConfig.currency +
                           " has a null event and is left out");
      continue;
    }
    // When two rules name the same event, the later one replaces the earlier.
    _eventPopManagers[*rule.eventName] = std::move(manager);
  }
}

CanShowResult CurrencyPopManager::CanShow(const std::string& eventName) {
  if (!_cashRuleManager) return CanShowResult::Fail("no cash rule for currency " + _currencyConfig.currency);
  const auto valueLimit = _cashRuleManager->GetNextValueLimit();
  if (!valueLimit) return CanShowResult::Fail("no cash rule band for currency " + _currencyConfig.currency);
  return EventCanShow(eventName, *valueLimit);
}

CanShowResult CurrencyPopManager::EventCanShow(const std::string& eventName, const ValueLimit& valueLimit) {
  const auto it = _eventPopManagers.find(eventName);
  if (it == _eventPopManagers.end()) return CanShowResult::Fail("not found this event pop manager");
  return it->second->CanShowAndCount(_currencyConfig.currency, _currencyConfig.isFloat, valueLimit);
}

}  // namespace RdmNS
