// A balance label: the text label on the same scene object shows preStr, the display balance
// of currencyName in the reward format, and postStr, from the moment the component is created
// and at every change of that balance, until the label is destroyed. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"

#include <string>

class RdmCurrencyBalanceUpdater : public Engine::Component {
 public:
  CurrencyName currencyName = CurrencyName::USD;
  std::string preStr = "$ ";
  std::string postStr;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Write(float balance);

  Engine::Handle<Engine::Text> _text;
  // Kept so that a balance change after the label's scene is gone calls nothing.
  Engine::Connection _subscription;
  // The label's text is built here, so a change reuses its storage.
  std::string _buffer;
};
