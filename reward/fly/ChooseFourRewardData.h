// One reward definition of the choose-four cards: the currency and the occasion the redeem
// module is asked with for that card's amount. Scene data of FlyRewardManager. A value record.
#pragma once

#include "reward/common/CurrencyName.h"
#include "reward/common/RdmEventName.h"

struct ChooseFourRewardData {
  CurrencyName currencyName = CurrencyName::USD;
  RdmEventName eventName = RdmEventName::FlyPP;

  friend bool operator==(const ChooseFourRewardData&, const ChooseFourRewardData&) = default;
};
