// The game's configuration of one reward currency, a plain record held as scene data by the
// CurrencyManager: which currency, the picture of its flying coins and rising labels, and how
// its cash-out is gated. Main thread only.
#pragma once

#include "platform/engine/Assets.h"
#include "reward/common/CurrencyName.h"
#include "reward/common/RedeemTaskType.h"
#include "sdk/redeem/RdmConfig.h"

#include <memory>
#include <vector>

struct CurrencyConfig {
  CurrencyName currencyName = CurrencyName::USD;
  std::shared_ptr<const Engine::Texture> collectSprite;
  RedeemTaskType redeemTaskType = RedeemTaskType::Task;

  // The redeem module's cash-out items of this currency; empty while the module is not open or
  // has none. The list stays valid until the module's configuration changes.
  const std::vector<RdmNS::RdmItem>& GetItems() const;
};
