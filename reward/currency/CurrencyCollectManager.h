// The collect flow's payout: credits a popup decision's amount to the redeem module's true
// balance at once. The flying coins and the displayed balance are the reward layer's and are not
// drawn yet. Main thread only.
#pragma once

#include "platform/engine/Math.h"
#include "reward/redeem/CurrencyName.h"
#include "sdk/redeem/CanShowResult.h"

#include <optional>

namespace Engine {
class GameObject;
}

class CurrencyCollectManager {
 public:
  // startPos: an anchored position of the collect area; tweenTarget: where the coins fly.
  static void GetRdmCurrencyWithTween(CurrencyName currencyName, const RdmNS::CanShowResult& result,
                                      std::optional<Engine::Vector2> startPos = std::nullopt,
                                      Engine::GameObject* tweenTarget = nullptr);
};
