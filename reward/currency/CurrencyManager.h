// The reward currencies' configurations and their two balances. The true balance is the redeem
// module's store (credited at once); the display balance is the game's copy that the balance
// labels show, counted up by arriving coins and set back to the true balance when a collect
// animation ends. Both balance maps are process-wide and outlive the component; the
// configurations belong to the component (scene data, one per currency).
//
// Errors: a currency without a configuration, or with no CurrencyManager in the scene, throws
// std::out_of_range / std::logic_error to the caller; a currency text naming no currency throws
// std::invalid_argument. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "reward/common/CurrencyName.h"
#include "reward/currency/CurrencyConfig.h"
#include "sdk/redeem/CanShowResult.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CurrencyManager : public Engine::Component {
 public:
  // One per currency the game uses; a second one of a currency is logged and ignored.
  std::vector<CurrencyConfig> currencyConfigs;

  // The component while it lives, else null.
  static CurrencyManager* Instance();

  static CurrencyConfig GetCurrencyConfig(CurrencyName currencyName);
  static CurrencyConfig GetCurrencyConfig(std::string_view currencyName);

  // The redeem module's balance (0 while the module's component does not exist).
  static float GetCash(CurrencyName currencyName);
  // The displayed balance; the first read records the true balance (once the module exists).
  static float GetDisplayCash(CurrencyName currencyName);
  // Credits result.value to the currency result.currency names; labels do not change.
  static void AddTrueCurrency(const RdmNS::CanShowResult& result);
  static void AddDisplayCurrency(const CurrencyConfig& config, float value);
  static void SyncTheDisplayCurrencyToTrue(CurrencyName currencyName);
  // Calls the currency's subscribers with its display balance; none subscribed: nothing.
  static void UpdateCurrencyText(CurrencyName currencyName);
  // Calls action with the display balance now, then at every change, in subscription order,
  // for as long as the returned connection is kept: labels die with their scenes, and a
  // subscription that outlived its label would write into a destroyed one.
  [[nodiscard]] static Engine::Connection OnCoinChanged(std::function<void(float)> action,
                                                        CurrencyName currencyName);

  // The one amount format of the reward screens: whole amounts without decimals ("12"), any
  // other amount with exactly two ("0.50", "3.14", "100.00"); halves round away from zero.
  static std::string CovertToDisplayString(float value);

  static std::map<CurrencyName, float>& CurrencyDisplayDict();
  static std::map<CurrencyName, Engine::Signal<float>>& CurrencyUpdateActionDict();

  // Empties both balance maps (a new run inside one process: tests, a new world).
  static void ResetForNewRun();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::map<CurrencyName, CurrencyConfig> _currencyConfigDict;
  inline static Engine::Handle<CurrencyManager> _instance;
};
