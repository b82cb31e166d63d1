/*
 * Keeps a displayed balance for each currency beside the redeem module's true one and tells
 * subscribers when it changes. Coins go through AddDisplayCurrency and the end of a collect
 * through SyncTheDisplayCurrencyToTrue; both write the display map first and then call
 * UpdateCurrencyText, which emits the value just stored. Configuration lookups need a living
 * component, while the balance functions work without one.
 */
#include "reward/currency/CurrencyManager.h"

#include "platform/log/Log.h"
#include "reward/common/RdmSolutionExtend.h"
#include "sdk/redeem/RdmApi.h"
#include "sdk/redeem/RdmSdk.h"

#include <stdexcept>

CurrencyManager* CurrencyManager::Instance() { return _instance.Get(); }

void CurrencyManager::Awake() {
  if (CurrencyManager* existing = _instance.Get(); existing != nullptr && existing != this) {
    Engine::Log::Warning("a second CurrencyManager is ignored: the game scene holds one");
    return;
  }
  _instance = Engine::Handle<CurrencyManager>(this);
  // Lookups read the map filled here and not the list, so currencyConfigs has to be set before
  // Awake; later edits to it have no effect.
  for (const CurrencyConfig& config : currencyConfigs) {
    // try_emplace leaves an existing entry alone, so the first configuration of a currency wins.
    if (!_currencyConfigDict.try_emplace(config.currencyName, config).second) {
      Engine::Log::Error("CurrencyManager: a second configuration of " + std::string(ToName(config.currencyName)) +
                         " is ignored");
    }
  }
}

void CurrencyManager::OnDestroy() {
  // Only the registered component clears the handle; an ignored second one leaves it as it is.
  if (_instance.Get() == this) _instance.Reset();
}

CurrencyConfig CurrencyManager::GetCurrencyConfig(CurrencyName currencyName) {
  const CurrencyManager* manager = Instance();
  if (manager == nullptr) {
    throw std::logic_error("no CurrencyManager in the scene to configure " + std::string(ToName(currencyName)));
  }
  const auto found = manager->_currencyConfigDict.find(currencyName);
  if (found == manager->_currencyConfigDict.end()) {
    throw std::out_of_range("no CurrencyConfig for the currency " + std::string(ToName(currencyName)));
  }
  // Returned by value, so the caller's copy stays usable after the component is destroyed.
  return found->second;
}

CurrencyConfig CurrencyManager::GetCurrencyConfig(std::string_view currencyName) {
  return GetCurrencyConfig(RdmSolutionExtend::ToEnumType<CurrencyName>(currencyName));
}

float CurrencyManager::GetCash(CurrencyName currencyName) {
  return RdmNS::RdmApi::GetCash(std::string(ToName(currencyName)));
}

float CurrencyManager::GetDisplayCash(CurrencyName currencyName) {
  std::map<CurrencyName, float>& display = CurrencyDisplayDict();
  if (const auto found = display.find(currencyName); found != display.end()) return found->second;
  const float cash = GetCash(currencyName);
  // Before the module's component exists the store cannot be read: recording its 0 would keep
  // the labels at 0 until the next collect ends.
  if (RdmNS::RdmSdk::GetInstance() != nullptr) display.emplace(currencyName, cash);
  return cash;
}

void CurrencyManager::AddTrueCurrency(const RdmNS::CanShowResult& result) { RdmNS::RdmApi::CollectCash(result); }

void CurrencyManager::AddDisplayCurrency(const CurrencyConfig& config, float value) {
  std::map<CurrencyName, float>& display = CurrencyDisplayDict();
  auto found = display.find(config.currencyName);
  if (found == display.end()) found = display.emplace(config.currencyName, GetCash(config.currencyName)).first;
  found->second += value;
  UpdateCurrencyText(config.currencyName);
}

void CurrencyManager::SyncTheDisplayCurrencyToTrue(CurrencyName currencyName) {
  // Overwrites instead of adding, which removes any rounding error built up by the coin shares.
  CurrencyDisplayDict()[currencyName] = GetCash(currencyName);
  UpdateCurrencyText(currencyName);
}

void CurrencyManager::UpdateCurrencyText(CurrencyName currencyName) {
  std::map<CurrencyName, Engine::Signal<float>>& actions = CurrencyUpdateActionDict();
  const auto found = actions.find(currencyName);
  // Tested before GetDisplayCash, because that call may record a balance and should not do so when
  // nobody is listening.
  if (found == actions.end() || found->second.Empty()) return;
  found->second.Emit(GetDisplayCash(currencyName));
}

Engine::Connection CurrencyManager::OnCoinChanged(std::function<void(float)> action, CurrencyName currencyName) {
  if (!action) return {};
  // The action runs before it is connected because Connect receives it by move. If this first call
  // throws, no subscription is left behind.
  action(GetDisplayCash(currencyName));
  return CurrencyUpdateActionDict()[currencyName].Connect(std::move(action));
}

std::map<CurrencyName, float>& CurrencyManager::CurrencyDisplayDict() {
  // Created on first use, so it does not depend on the initialisation order of other static
  // objects.
  static std::map<CurrencyName, float> display;
  return display;
}

std::map<CurrencyName, Engine::Signal<float>>& CurrencyManager::CurrencyUpdateActionDict() {
  static std::map<CurrencyName, Engine::Signal<float>> actions;
  return actions;
}

void CurrencyManager::ResetForNewRun() {
  CurrencyDisplayDict().clear();
  // Subscribers are dropped along with the balances, so a label has to call OnCoinChanged again to
  // receive further updates.
  CurrencyUpdateActionDict().clear();
}
