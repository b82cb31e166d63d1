/*
 * Shows one ring item's current offer: Awake records the original colours, and UpdateInfo asks for
 * a result, writes its amount and dims or restores the item.
 */
#include "reward/prizescreens/PrizeMode2LuckyDrawItemUI.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"

void PrizeMode2LuckyDrawItemUI::Awake() {
  for (Engine::Graphic* graphic : GetGameObject().GetComponentsInChildren<Engine::Graphic>(true)) {
    _colours.emplace_back(Engine::Handle<Engine::Graphic>(graphic), graphic->GetColor());
  }
}

void PrizeMode2LuckyDrawItemUI::UpdateInfo() {
  result = RdmSdkManager::GetCanShowResult(luckyDrawCurrencyName, luckyDrawEventName);
  if (Engine::Text* value = valueText.Get()) {
    value->SetText(result->canShow ? preStr + CurrencyManager::CovertToDisplayString(result->value) : std::string());
  }
  Dim(!result->canShow);
}

void PrizeMode2LuckyDrawItemUI::Dim(bool dimmed) {
  for (const auto& [graphic, colour] : _colours) {
    Engine::Graphic* live = graphic.Get();
    if (live == nullptr) continue;
    // Computed from the recorded colour, so repeated refusals do not darken further: red 0.8
    // becomes 0.44 each time, and 0.8 again once paid. Alpha is kept.
    const float shade = dimmed ? RefusedShade : 1.f;
    live->SetColor({colour.r * shade, colour.g * shade, colour.b * shade, colour.a});
  }
}
