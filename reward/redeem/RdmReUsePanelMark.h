// Names the currency of the per-currency panel on the same scene object, so the reusable panel
// manager can hand out "the wallet of Amazon" or "the reward popup of USD". Scene data only.
#pragma once

#include "platform/engine/Component.h"
#include "reward/common/CurrencyName.h"

class RdmReUsePanelMark : public Engine::Component {
 public:
  CurrencyName currencyName = CurrencyName::USD;
};
