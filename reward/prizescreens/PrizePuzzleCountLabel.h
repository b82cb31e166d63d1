// The puzzle count of the entry strip's prize entry: the text label on the same object shows
// preStr, the pieces of the prize center's current mode in the reward amount format, and
// postStr ("12 pcs"). Mode 1 counts every prize currency's displayed balance once (prizes of one
// currency share their pieces), the other modes the single prize's currency. It follows those
// balances from its first frame until it is destroyed. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Signal.h"
#include "platform/ui/Text.h"
#include "reward/common/CurrencyName.h"

#include <string>
#include <vector>

class PrizePuzzleCountLabel : public Engine::Component {
 public:
  std::string preStr;
  std::string postStr = " pcs";

  // The currencies whose pieces the current mode counts (none without a PrizeCenterManager).
  static std::vector<CurrencyName> CountedCurrencies();
  // Their displayed balances added up.
  static float PuzzleCount();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Write();

  Engine::Handle<Engine::Text> _text;
  std::vector<Engine::Connection> _subscriptions;
};
