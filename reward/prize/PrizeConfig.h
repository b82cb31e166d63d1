// One physical prize of the prize center, a plain record read from the prize's data asset: its
// name, the redeem currency whose balance counts its puzzle pieces, the occasion under which
// pieces are paid and its two pictures. Progress is read from the redeem module; the redeemed
// state lives in the preferences store under "IsPrizeRedeemed" + the currency's name, so prizes
// of one currency share both. TargetValue throws std::out_of_range when the currency has no
// cash-out item. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct PrizeConfig {
  static constexpr std::string_view RedeemedKeyPrefix = "IsPrizeRedeemed";

  std::int32_t itemId = 0;
  std::string prizeName;
  CurrencyName currencyName = CurrencyName::GIFT;
  RdmEventName eventName = RdmEventName::GiftRv;
  std::shared_ptr<const Engine::Texture> prizeSprite;
  std::shared_ptr<const Engine::Texture> puzzleSprite;

  // Pieces collected: the redeem module's balance of the currency.
  float CurrentValue() const;
  // Pieces needed: the value of the currency's first cash-out item.
  float TargetValue() const;
  bool IsRedeemed() const;
  void SetToRedeemed() const;
  // "IsPrizeRedeemed" followed by the currency's name ("IsPrizeRedeemedGIFT").
  std::string RedeemedKey() const;
  // Not redeemed and enough pieces.
  bool CanRedeem() const;
};
