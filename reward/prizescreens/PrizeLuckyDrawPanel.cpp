/*
 * Supplies the prize side of the draw that LuckyDrawPanel runs. UpdateItems sets how many items
 * take part, and OnDrawResult turns the item stopped on into one pop result, which is both shown
 * and credited.
 */
#include "reward/prizescreens/PrizeLuckyDrawPanel.h"

#include "platform/log/Log.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/redeem/RdmSdkManager.h"

#include <algorithm>
#include <any>
#include <string>

Engine::GameObject* PrizeLuckyDrawPanel::ItemObject(int index) const {
  LuckyDrawItemUI* item = luckyDrawItemUis[static_cast<std::size_t>(index)].Get();
  return item != nullptr ? &item->GetGameObject() : nullptr;
}

void PrizeLuckyDrawPanel::UpdateItems() {
  const PrizeCenterManager* prizes = PrizeCenterManager::Instance();
  const std::size_t prizeCount = prizes != nullptr ? prizes->prizeConfigs.size() : 0;
  if (prizeCount < luckyDrawItemUis.size()) {
    Engine::Log::Error("PrizeLuckyDrawPanel: " + std::to_string(luckyDrawItemUis.size()) + " items but " +
                       std::to_string(prizeCount) + " prizes; the items without a prize are left out");
  }
  // With 8 items and 6 prizes the count is 6, and items 6 and 7 are switched off below. Without a
  // manager it is 0, and hasPrize keeps the null pointer from being read.
  _itemCount = static_cast<int>(std::min(prizeCount, luckyDrawItemUis.size()));
  for (std::size_t i = 0; i < luckyDrawItemUis.size(); ++i) {
    LuckyDrawItemUI* item = luckyDrawItemUis[i].Get();
    if (item == nullptr) continue;
    const bool hasPrize = i < prizeCount;
    item->GetGameObject().SetActive(hasPrize);
    if (hasPrize) item->UpdateInfo(prizes->prizeConfigs[i]);
  }
}

void PrizeLuckyDrawPanel::RequestVideo(Qorvin::QorvinAction<> afterVideo) {
  RdmSdkManager::TryToShowRewardVideo(RdmEventName::iPhoneRv, std::move(afterVideo));
}

// Every path has to give the start button back: at once when there is nothing to show, otherwise
// when the collect panel hides. index has to be a valid place in luckyDrawItemUis.
void PrizeLuckyDrawPanel::OnDrawResult(int index) {
  const LuckyDrawItemUI* item = luckyDrawItemUis[static_cast<std::size_t>(index)].Get();
  if (item == nullptr || !item->prizeConfig) {
    SetStartInteractable(true);
    return;
  }
  const PrizeConfig prize = *item->prizeConfig;
  const RdmNS::CanShowResult result = RdmSdkManager::GetCanShowResult(prize.currencyName, prize.eventName);
  const Engine::Handle<Engine::Component> self = Self();
  // Opened before the refusal check, so a refused draw also gets its panel and the start button
  // returns the same way.
  CollectPrizePanel::ShowPanel(prize, result).OnPanelHide([self](const std::any&) {
    if (auto* panel = dynamic_cast<PrizeLuckyDrawPanel*>(self.Get())) panel->SetStartInteractable(true);
  });
  if (!result.canShow) {
    Engine::Log::Info("PrizeLuckyDrawPanel: no pieces of " + prize.prizeName + " this time: " + result.reason);
    return;
  }
  // Credits the very result the panel shows; asking again could give another amount.
  CurrencyManager::AddTrueCurrency(result);
  // The entry strip's piece count shows the displayed balance: let it follow at once.
  CurrencyManager::SyncTheDisplayCurrencyToTrue(prize.currencyName);
}
