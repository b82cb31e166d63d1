/*
 * Derives a prize's progress and redeemed state on demand, holding no state of its own, so two
 * records with the same currency give the same answers.
 */
#include "reward/prize/PrizeConfig.h"

#include "platform/store/Prefs.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"

float PrizeConfig::CurrentValue() const { return CurrencyManager::GetCash(currencyName); }

float PrizeConfig::TargetValue() const { return RdmSdkManager::GetTargetValue(currencyName); }

bool PrizeConfig::IsRedeemed() const { return Engine::Prefs::GetInt(RedeemedKey()) == 1; }

void PrizeConfig::SetToRedeemed() const { Engine::Prefs::SetInt(RedeemedKey(), 1); }

std::string PrizeConfig::RedeemedKey() const {
  std::string key(RedeemedKeyPrefix);
  key += ToName(currencyName);
  return key;
}

// The redeemed test comes first, so a redeemed prize never has its target looked up.
bool PrizeConfig::CanRedeem() const { return !IsRedeemed() && CurrentValue() >= TargetValue(); }
