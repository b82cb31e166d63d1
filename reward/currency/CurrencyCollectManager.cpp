/*
 * Pays out a reward along two routes, flying coins or a rising label, and keeps the true and
 * displayed balances in step. Awake registers the instance and links the overlay's coin signal to
 * the displayed balance; the static entries then find the overlay through that instance. On both
 * routes the payout ends with a sync that copies the true balance over the displayed one.
 */
#include "reward/currency/CurrencyCollectManager.h"

#include "platform/log/Log.h"
#include "reward/currency/CurrencyManager.h"
#include "sdk/redeem/RdmApi.h"

CurrencyCollectManager* CurrencyCollectManager::Instance() { return _instance.Get(); }

void CurrencyCollectManager::Awake() {
  if (CurrencyCollectManager* existing = _instance.Get(); existing != nullptr && existing != this) {
    Engine::Log::Warning("a second CurrencyCollectManager is ignored: the game scene holds one");
    // Leaving here also keeps the second component from subscribing to its overlay.
    return;
  }
  _instance = Engine::Handle<CurrencyCollectManager>(this);
  if (RdmCurrencyCollectTweenPanel* panel = rdmCurrencyCollectTweenPanel.Get()) {
    // The connection is held in a member so that OnDestroy can end it.
    _receivedCoin = panel->onReceivedCoin.Connect(
        [](const CurrencyConfig& config, float coin) { CurrencyManager::AddDisplayCurrency(config, coin); });
  } else {
    Engine::Log::Warning("CurrencyCollectManager has no coin overlay: rewards are credited without coins");
  }
}

void CurrencyCollectManager::OnDestroy() {
  _receivedCoin.Disconnect();
  // An ignored second component must not unregister the active one when it is destroyed.
  if (_instance.Get() == this) _instance.Reset();
}

Engine::Handle<Engine::GameObject> CurrencyCollectManager::DefaultTarget(CurrencyName currencyName) const {
  switch (currencyName) {
    case CurrencyName::USD: return ppTweenTargetTrans;
    case CurrencyName::Amazon: return amTweenTargetTrans;
    default: return prizeTweenTargetTrans;
  }
}

void CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName currencyName, const RdmNS::CanShowResult& result,
                                                     std::optional<Engine::Vector2> startPos,
                                                     Engine::GameObject* tweenTarget) {
  // Looked up first because it throws for an unconfigured currency, and nothing may have been
  // credited by then.
  const CurrencyConfig currencyData = CurrencyManager::GetCurrencyConfig(currencyName);
  const CurrencyCollectManager* manager = Instance();
  RdmCurrencyCollectTweenPanel* panel = manager != nullptr ? manager->rdmCurrencyCollectTweenPanel.Get() : nullptr;
  // The credit does not wait for the animation, so a flight that is cut short cannot lose the
  // reward. Only the displayed balance lags behind.
  RdmNS::RdmApi::CollectCash(result);
  if (panel == nullptr) {
    Engine::Log::Warning("no coin overlay: the " + std::string(ToName(currencyName)) + " reward is shown at once");
    CurrencyManager::SyncTheDisplayCurrencyToTrue(currencyName);
    return;
  }
  // A non-null panel implies a non-null manager, so the manager can be used here without another
  // test.
  const Engine::Handle<Engine::GameObject> target =
      tweenTarget != nullptr ? Engine::Handle<Engine::GameObject>(tweenTarget) : manager->DefaultTarget(currencyName);
  // The closing callback captures the currency by value because it can run after this call has
  // returned. With both balances at 5 and a reward of 2, the true balance is already 7, and the
  // callback sets the label to exactly that, whatever rounding the coin shares left.
  panel->ShowCoins(
      currencyData, startPos.value_or(Engine::Vector2{}), target, result.value,
      [currencyName] { CurrencyManager::SyncTheDisplayCurrencyToTrue(currencyName); }, CollectSeconds);
}

void CurrencyCollectManager::GetRdmCurrencyWithRisingTween(CurrencyName currencyName,
                                                           const RdmNS::CanShowResult& result,
                                                           Engine::Vector2 anchorPos, std::string text, float speed,
                                                           std::optional<Engine::Color> textColor) {
  const CurrencyCollectManager* manager = Instance();
  if (RdmCurrencyCollectTweenPanel* panel = manager != nullptr ? manager->rdmCurrencyCollectTweenPanel.Get() : nullptr) {
    panel->ShowRisingCollectTween(currencyName, anchorPos, std::move(text), speed, textColor);
  } else {
    // The label is not shown, but the currency must still be one the game knows.
    CurrencyManager::GetCurrencyConfig(currencyName);
    Engine::Log::Warning("no coin overlay: the " + std::string(ToName(currencyName)) + " reward shows no rising label");
  }
  // The credit must come before the sync; in the other order the label would be set to the balance
  // without this reward.
  RdmNS::RdmApi::CollectCash(result);
  CurrencyManager::SyncTheDisplayCurrencyToTrue(currencyName);
}

int CurrencyCollectManager::FlyingCoins() {
  const CurrencyCollectManager* manager = Instance();
  const RdmCurrencyCollectTweenPanel* panel =
      manager != nullptr ? manager->rdmCurrencyCollectTweenPanel.Get() : nullptr;
  return panel != nullptr ? panel->FlyingCoinCount() : 0;
}
