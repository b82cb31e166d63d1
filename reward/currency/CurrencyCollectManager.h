// The collect flow's entry: credits a popup decision's amount to the redeem module's true
// balance at once, then flies twenty coins of the currency to its balance label (each adds its
// share to the displayed balance; the last sets it to the true balance), or shows a rising
// label and sets the displayed balance at once. A component of the game scene, created once;
// its default coin targets and the coin overlay are scene data. The static entries work without
// the component too: the amount is credited and the displayed balance set at once (logged).
// A currency without a configuration throws before anything is credited (CurrencyManager).
// Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"
#include "reward/common/CurrencyName.h"
#include "reward/currency/RdmCurrencyCollectTweenPanel.h"
#include "sdk/redeem/CanShowResult.h"

#include <optional>
#include <string>

class CurrencyCollectManager : public Engine::Component {
 public:
  static constexpr float CollectSeconds = 1.f;

  Engine::Handle<RdmCurrencyCollectTweenPanel> rdmCurrencyCollectTweenPanel;
  Engine::Handle<Engine::GameObject> ppTweenTargetTrans;     // USD
  Engine::Handle<Engine::GameObject> amTweenTargetTrans;     // Amazon
  Engine::Handle<Engine::GameObject> prizeTweenTargetTrans;  // every other currency (GIFT)

  // The component while it lives, else null.
  static CurrencyCollectManager* Instance();

  // startPos: an anchored position in the coin overlay (its centre when absent); tweenTarget:
  // where the coins fly (the currency's default target when null).
  static void GetRdmCurrencyWithTween(CurrencyName currencyName, const RdmNS::CanShowResult& result,
                                      std::optional<Engine::Vector2> startPos = std::nullopt,
                                      Engine::GameObject* tweenTarget = nullptr);
  // anchorPos: where the rising label appears in the coin overlay; speed in canvas units per
  // second; the text white unless textColor is given.
  static void GetRdmCurrencyWithRisingTween(CurrencyName currencyName, const RdmNS::CanShowResult& result,
                                            Engine::Vector2 anchorPos, std::string text, float speed,
                                            std::optional<Engine::Color> textColor = std::nullopt);

  // Coins of the overlay on their way now; 0 without the component or its overlay.
  static int FlyingCoins();

  // The default target of a currency's coins (may be empty).
  Engine::Handle<Engine::GameObject> DefaultTarget(CurrencyName currencyName) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Engine::Connection _receivedCoin;
  inline static Engine::Handle<CurrencyCollectManager> _instance;
};
