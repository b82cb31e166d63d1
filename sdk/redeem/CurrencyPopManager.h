// The popup decisions of one configured currency: its cash rule gives the range, the rule of
// the asked occasion decides and sets the amount. Building throws RdmRuleError when a pop rule
// cannot be built. Main thread only; `source` must outlive the manager.
#pragma once

#include "sdk/redeem/CanShowResult.h"
#include "sdk/redeem/CostTotalCashRule.h"
#include "sdk/redeem/EventPopManager.h"
#include "sdk/redeem/RdmConfig.h"
#include "sdk/redeem/RdmEnvironment.h"

#include <map>
#include <memory>
#include <string>

namespace RdmNS {

class CurrencyPopManager {
 public:
  CurrencyPopManager(CurrencyConfig currencyConfig, const RdmCashSource& source,
                     std::shared_ptr<const RdmEnvironment> environment);

  CanShowResult CanShow(const std::string& eventName);
  CanShowResult EventCanShow(const std::string& eventName, const ValueLimit& valueLimit);

  const CurrencyConfig& GetCurrencyConfig() const { return _currencyConfig; }
  // nullptr when the configuration names no known cash-rule kind.
  const BaseCostTotalCashRule* GetCashRule() const { return _cashRuleManager.get(); }
  const std::map<std::string, std::unique_ptr<BaseEventPopManager>>& GetEventPopManagers() const {
    return _eventPopManagers;
  }

 private:
  CurrencyConfig _currencyConfig;
  std::map<std::string, std::unique_ptr<BaseEventPopManager>> _eventPopManagers;
  std::unique_ptr<BaseCostTotalCashRule> _cashRuleManager;
};

}  // namespace RdmNS
