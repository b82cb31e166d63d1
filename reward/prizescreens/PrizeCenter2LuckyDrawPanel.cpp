/*
 * Supplies the ring, the video and the payout for the shared draw. UpdateItems has each live item
 * ask for its reward; OnDrawResult pays the answer kept by the stopped item and then has all live
 * items ask again for the next draw.
 */
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"

#include "platform/log/Log.h"
#include "reward/currency/CurrencyCollectManager.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prizescreens/PrizeCenter2Panel.h"
#include "sdk/ads/facade/RdmSdkAdvertisement.h"

#include <string>

Engine::GameObject* PrizeCenter2LuckyDrawPanel::ItemObject(int index) const {
  // No bounds check here: the caller keeps index below ItemCount(). A destroyed item gives null,
  // and the box then stays where it was.
  PrizeMode2LuckyDrawItemUI* item = luckyDrawItemUis[static_cast<std::size_t>(index)].Get();
  return item != nullptr ? &item->GetGameObject() : nullptr;
}

void PrizeCenter2LuckyDrawPanel::UpdateItems() {
  for (const Engine::Handle<PrizeMode2LuckyDrawItemUI>& item : luckyDrawItemUis) {
    if (PrizeMode2LuckyDrawItemUI* live = item.Get()) live->UpdateInfo();
  }
}

void PrizeCenter2LuckyDrawPanel::RequestVideo(Qorvin::QorvinAction<> afterVideo) {
  PlovexNS::RdmSdkAdvertisement* ads = PlovexNS::RdmSdkAdvertisement::instance();
  // Without the facade the callback is dropped, but the start button stays usable, since only
  // RunDraw turns it off.
  if (ads == nullptr) {
    Engine::Log::Warning("PrizeCenter2LuckyDrawPanel: no ads facade in the scene, no video to draw with");
    return;
  }
  ads->ShowRewardVideo(PlovexNS::RdmSdkAdvertisement::Placement, std::move(afterVideo));
}

void PrizeCenter2LuckyDrawPanel::OnDrawResult(int index) {
  const PrizeMode2LuckyDrawItemUI* item = luckyDrawItemUis[static_cast<std::size_t>(index)].Get();
  if (item != nullptr && item->HasReward()) {
    // A reference into the item, so it must be used before UpdateItems below renews the answers.
    const RdmNS::CanShowResult& result = *item->result;
    CurrencyCollectManager::GetRdmCurrencyWithRisingTween(item->luckyDrawCurrencyName, result, {0.f, 0.f},
                                                          "+ " + CurrencyManager::CovertToDisplayString(result.value),
                                                          RisingSpeed);
  } else if (item != nullptr) {
    Engine::Log::Info("PrizeCenter2LuckyDrawPanel: item " + std::to_string(index) + " has no reward this time: " +
                      (item->result ? item->result->reason : std::string("not asked")));
  }
  // Reached with or without a payment; otherwise a draw without a reward would leave the button
  // off until the next showing.
  SetStartInteractable(true);
  PrizeCenter2Panel::RefreshShown();
  UpdateItems();
}
