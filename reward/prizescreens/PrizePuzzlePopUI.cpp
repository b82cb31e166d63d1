/*
 * Offers one puzzle piece for a rewarded video. A click fixes the prize and its pop result first,
 * then asks for the video; its callback shows the collect panel and credits that same result.
 */
#include "reward/prizescreens/PrizePuzzlePopUI.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prizescreens/CollectPrizePanel.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/redeem/RdmSdkManager.h"

#include <any>

void PrizePuzzlePopUI::Awake() {
  if (Engine::Button* button = claimBtn.Get()) _claimClick = button->OnClick().Connect([this] { OnClaimBtnClick(); });
}

void PrizePuzzlePopUI::UpdateInfo(const PrizeConfig& config) {
  _prizeConfig = config;
  if (Engine::Image* prize = prizeIcon.Get()) prize->SetSprite(config.prizeSprite);
  if (Engine::Image* puzzle = puzzleIcon.Get()) puzzle->SetSprite(config.puzzleSprite);
}

void PrizePuzzlePopUI::OnClaimBtnClick() {
  if (!_prizeConfig) return;
  const PrizeConfig prize = *_prizeConfig;
  const RdmNS::CanShowResult result = RdmSdkManager::GetCanShowResult(prize.currencyName, prize.eventName);
  // Checked before the video is requested, so nobody watches one for a refused piece.
  if (!result.canShow) {
    Engine::Log::Info("PrizePuzzlePopUI: no piece of " + prize.prizeName + " to claim now: " + result.reason);
    return;
  }
  const Engine::Handle<PrizeCenterPanel> center(GetGameObject().GetComponentInParent<PrizeCenterPanel>());
  // Captures copies and a handle, not this: the item may get another prize or disappear meanwhile,
  // and the claimed piece is still paid.
  RdmSdkManager::TryToShowRewardVideo(prize.eventName, [prize, result, center] {
    CollectPrizePanel::ShowPanel(prize, result).OnPanelHide([center](const std::any&) {
      // Refreshes the rows' progress and also deals new random prizes to the piece items.
      if (PrizeCenterPanel* live = center.Get()) live->UpdateInfo();
    });
    CurrencyManager::AddTrueCurrency(result);
    // Follows the credit, because it copies the true balance to the displayed one.
    CurrencyManager::SyncTheDisplayCurrencyToTrue(prize.currencyName);
  });
}
