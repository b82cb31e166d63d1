/*
 * Keeps a text label equal to the sum of some currencies' displayed balances. Start subscribes to
 * each counted currency and writes once; every later change runs Write, which adds up all balances
 * anew.
 */
#include "reward/prizescreens/PrizePuzzleCountLabel.h"

#include "platform/engine/GameObject.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeCenterManager.h"

#include <algorithm>

std::vector<CurrencyName> PrizePuzzleCountLabel::CountedCurrencies() {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  if (manager == nullptr) return {};
  if (manager->prizeMode != PrizeCenterManager::PuzzlePrizeMode) return {manager->singlePrizeCurrencyName};
  std::vector<CurrencyName> currencies;
  for (const PrizeConfig& prize : manager->prizeConfigs) {
    // Two prizes of one currency holding 5 and a third prize of another holding 7 give 12, not 17.
    // The linear search also keeps the currencies in prize order.
    if (std::find(currencies.begin(), currencies.end(), prize.currencyName) == currencies.end()) {
      currencies.push_back(prize.currencyName);
    }
  }
  return currencies;
}

float PrizePuzzleCountLabel::PuzzleCount() {
  float count = 0.f;
  for (const CurrencyName currency : CountedCurrencies()) count += CurrencyManager::GetDisplayCash(currency);
  return count;
}

// Before the first frame every component of the scene is awake: the prize center's manager and
// the redeem module's component may come after the strip.
void PrizePuzzleCountLabel::Start() {
  _text = GetComponent<Engine::Text>();
  for (const CurrencyName currency : CountedCurrencies()) {
    // The new balance passed in is ignored, as the label needs the sum over all counted
    // currencies.
    _subscriptions.push_back(CurrencyManager::OnCoinChanged([this](float) { Write(); }, currency));
  }
  Write();
}

// The callbacks capture this, so they must not outlive the label.
void PrizePuzzleCountLabel::OnDestroy() { _subscriptions.clear(); }

void PrizePuzzleCountLabel::Write() {
  Engine::Text* label = _text.Get();
  if (label == nullptr) return;
  std::string text = preStr + CurrencyManager::CovertToDisplayString(PuzzleCount()) + postStr;
  label->SetText(text);
}
