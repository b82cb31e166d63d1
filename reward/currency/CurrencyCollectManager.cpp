#include "reward/currency/CurrencyCollectManager.h"

#include "sdk/redeem/RdmApi.h"

void CurrencyCollectManager::GetRdmCurrencyWithTween(CurrencyName currencyName, const RdmNS::CanShowResult& result,
                                                     std::optional<Engine::Vector2> startPos,
                                                     Engine::GameObject* tweenTarget) {
  (void)currencyName;
  (void)startPos;
  (void)tweenTarget;
  RdmNS::RdmApi::CollectCash(result);
}
