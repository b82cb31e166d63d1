/*
 * Builds a popup manager for each configured currency and passes every question on to the one
 * whose name matches. The managers share a single environment and keep the configuration's order.
 */
#include "sdk/redeem/RdmPopManager.h"

#include "sdk/redeem/RdmBase.h"

namespace RdmNS {

RdmPopManager::RdmPopManager(const RdmConfig& rdmConfig, const RdmCashSource& source,
                             std::shared_ptr<const RdmEnvironment> environment) {
  for (const auto& [name, config] : rdmConfig.currencyMap) {
    RdmBase::Log("add CurrencyPopManager " + name);
    _popManagers.emplace_back(name, std::make_unique<CurrencyPopManager>(config, source, environment));
  }
}

CurrencyPopManager* RdmPopManager::Find(const std::string& currency) {
  for (auto& [name, manager] : _popManagers) {
    if (name == currency) return manager.get();
  }
  return nullptr;
}

CanShowResult RdmPopManager::CanShow(const std::string& currency, const std::string& eventName) {
  CurrencyPopManager* manager = Find(currency);
  // An unconfigured currency is an ordinary refusal with a reason, so callers need not check
  // first.
  if (manager == nullptr) return CanShowResult::Fail("not find this currency " + currency);
  return manager->CanShow(eventName);
}

}  // namespace RdmNS
