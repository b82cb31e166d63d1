#include "reward/currency/RdmCurrencyBalanceUpdater.h"

#include "platform/engine/GameObject.h"
#include "reward/currency/CurrencyManager.h"

void RdmCurrencyBalanceUpdater::Awake() {
  _text = GetComponent<Engine::Text>();
  _subscription = CurrencyManager::OnCoinChanged([this](float balance) { Write(balance); }, currencyName);
}

// The redeem module's component may come later in the scene than the label; once every
// component of the scene is awake the true balance can be read.
void RdmCurrencyBalanceUpdater::Start() { Write(CurrencyManager::GetDisplayCash(currencyName)); }

void RdmCurrencyBalanceUpdater::OnDestroy() { _subscription.Disconnect(); }

void RdmCurrencyBalanceUpdater::Write(float balance) {
  Engine::Text* label = _text.Get();
  if (label == nullptr) return;
  _buffer.assign(preStr);
  _buffer += CurrencyManager::CovertToDisplayString(balance);
  _buffer += postStr;
  if (label->GetText() != _buffer) label->SetText(_buffer);
}
