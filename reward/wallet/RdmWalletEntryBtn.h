// Opens a currency's wallet from a button: placed beside a Button (scene data currencyName), a
// click shows that currency's RdmWalletDetailPanel from the reusable panel manager with no
// arguments. A scene without that wallet logs the click and shows nothing. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"
#include "reward/common/CurrencyName.h"

class RdmWalletEntryBtn : public Engine::Component {
 public:
  CurrencyName currencyName = CurrencyName::USD;

  void OnClick() const;

 protected:
  void Awake() override;

 private:
  Engine::Connection _click;
};
