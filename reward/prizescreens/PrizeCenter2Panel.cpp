/*
 * Keeps the single prize's progress and redeem button in step with the balance. UpdateInfo does
 * all the drawing and reads its values from PrizeCenterManager each time, so the balance
 * subscription, the calendar, the redeem sequence and RefreshShown can each call it without
 * passing data. The subscription lives from LShow to LHide; callbacks handed to other managers
 * hold a handle, because they may run after the center is gone.
 */
#include "reward/prizescreens/PrizeCenter2Panel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/daily/PrizeCenterDailyManager.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/PrizeCenter2AchievementPanel.h"
#include "reward/prizescreens/PrizeCenter2LuckyDrawPanel.h"
#include "reward/prizescreens/PrizeEntry.h"
#include "reward/prizescreens/PrizeProgressText.h"

void PrizeCenter2Panel::BindButtonEvent() {
  // A missing button leaves its connection empty and does not stop the others from being bound.
  const auto bind = [](const Engine::Handle<Engine::Button>& button, Engine::Connection& connection, auto handler) {
    if (Engine::Button* live = button.Get()) connection = live->OnClick().Connect(handler);
  };
  bind(LuckyDrawEntryBtnBtn, _luckyDrawClick, [this] { OnLuckyDrawEntryBtnBtnClick(); });
  bind(AchievementEntryBtnBtn, _achievementClick, [this] { OnAchievementEntryBtnBtnClick(); });
  bind(BackBtnBtn, _backClick, [this] { OnBackBtnBtnClick(); });
  bind(RedeemPrizeBtnBtn, _redeemClick, [this] { OnRedeemPrizeBtnBtnClick(); });
}

void PrizeCenter2Panel::LShow() {
  PrizeCenter2PanelComponents::LShow();
  // The subscription updates the center now and at every change of the displayed pieces.
  if (const PrizeCenterManager* manager = PrizeCenterManager::Instance()) {
    // The balance passed in is ignored, since UpdateInfo reads both current and target values
    // itself.
    _balance = CurrencyManager::OnCoinChanged([this](float) { UpdateInfo(); }, manager->singlePrizeCurrencyName);
  } else {
    UpdateInfo();
  }
  if (Nubo::PrizeCenterDailyManager* calendar = Nubo::PrizeCenterDailyManager::Instance()) {
    Engine::RectTransform* icon = PuzzleIcon();
    const Engine::Handle<Engine::Component> self = Self();
    // Without a puzzle icon the calendar still opens, with an empty handle as its target.
    calendar->ShowPrizeCenterDailyPanel(
        icon != nullptr ? Engine::Handle<Engine::GameObject>(&icon->GetGameObject()) : Engine::Handle<Engine::GameObject>(),
        [self] {
          if (auto* center = dynamic_cast<PrizeCenter2Panel*>(self.Get())) center->UpdateInfo();
        });
  } else {
    Engine::Log::Warning("PrizeCenter2Panel: no PrizeCenterDailyManager in the scene; the calendar is not shown");
  }
}

void PrizeCenter2Panel::LHide() {
  // The callback captures a bare this and would otherwise keep updating a hidden center.
  _balance.Disconnect();
  PrizeCenter2PanelComponents::LHide();
}

// The same subscription must not outlive the object its callback points to.
void PrizeCenter2Panel::OnDestroy() { _balance.Disconnect(); }

Engine::RectTransform* PrizeCenter2Panel::PuzzleIcon() {
  Engine::Image* icon = PrizePuzzleIconImg();
  return icon != nullptr ? &icon->GetRectTransform() : nullptr;
}

void PrizeCenter2Panel::RefreshShown() {
  Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  // dynamic_cast of a null pointer gives null, so a panel that was not found falls through to the
  // test below.
  auto* center = panels != nullptr ? dynamic_cast<PrizeCenter2Panel*>(panels->FindPanel("PrizeCenter2Panel")) : nullptr;
  if (center != nullptr && center->isShowIng) center->UpdateInfo();
}

void PrizeCenter2Panel::UpdateInfo() {
  const PrizeCenterManager* manager = PrizeCenterManager::Instance();
  if (manager == nullptr) {
    Engine::Log::Error("PrizeCenter2Panel: no PrizeCenterManager in the scene; the single prize is unknown");
    return;
  }
  const float cash = manager->SinglePrizeCurrentValue();
  const float target = manager->SinglePrizeTargetValue();
  if (Engine::Image* fill = PrizeProgressFillImg()) fill->SetFillAmount(PrizeProgressText::Fill(cash, target));
  if (Engine::Text* text = PrizeProgressTextText()) text->SetText(PrizeProgressText::Count(cash, target));
  Engine::Button* redeem = RedeemPrizeBtnBtn.Get();
  Engine::Text* label = RedeemPrizeBtnTextText();
  // Being redeemed outranks the balance: the button stays off even when the pieces reach the
  // target again.
  if (PrizeCenterManager::IsSinglePrizeRedeemed()) {
    if (label != nullptr) label->SetText(RedeemedString);
    if (redeem != nullptr) redeem->SetInteractable(false);
    // Runs at every update of a redeemed center, not just at the moment of redeeming.
    PrizeEntry::HidePrizeEntry();
    return;
  }
  if (label != nullptr) label->SetText(RedeemString);
  // With a target of 50, a balance of 49 leaves the button off and exactly 50 turns it on.
  if (redeem != nullptr) redeem->SetInteractable(cash >= target);
}

void PrizeCenter2Panel::OnLuckyDrawEntryBtnBtnClick() { PrizeCenter2LuckyDrawPanel::ShowPanel(); }

void PrizeCenter2Panel::OnAchievementEntryBtnBtnClick() { PrizeCenter2AchievementPanel::ShowPanel(); }

void PrizeCenter2Panel::OnBackBtnBtnClick() {
  Hide();
  // The calendar was opened separately by LShow, so hiding the center alone would leave it on
  // screen.
  Nubo::PrizeCenterDailyManager::HidePrizeCenterDailyPanel();
}

void PrizeCenter2Panel::OnRedeemPrizeBtnBtnClick() {
  // Asks for the stored state again instead of relying on the button, which is only as current as
  // the last UpdateInfo.
  if (PrizeCenterManager::IsSinglePrizeRedeemed()) return;
  const Engine::Handle<Engine::Component> self = Self();
  PrizeCenterManager::AskForSinglePrize([self] {
    if (auto* center = dynamic_cast<PrizeCenter2Panel*>(self.Get())) center->UpdateInfo();
  });
}
