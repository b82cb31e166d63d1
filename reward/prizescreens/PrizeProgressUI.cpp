/*
 * Draws one prize row and starts its redemption. UpdateInfo keeps a copy of the prize and derives
 * button, bar and count from its state; a click passes that prize to PrizeCenterManager, whose
 * callback leads back to UpdateInfo, directly or through the prize center.
 */
#include "reward/prizescreens/PrizeProgressUI.h"

#include "platform/engine/GameObject.h"
#include "reward/prize/PrizeCenterManager.h"
#include "reward/prizescreens/PrizeCenterPanel.h"
#include "reward/prizescreens/PrizeProgressText.h"

void PrizeProgressUI::Awake() {
  if (Engine::Button* button = redeemBtn.Get()) _redeemClick = button->OnClick().Connect([this] { OnRedeemBtnClick(); });
}

PrizeProgressUI& PrizeProgressUI::UpdateInfo(const PrizeConfig& config) {
  _prizeConfig = config;
  if (Engine::Image* icon = prizeIcon.Get()) icon->SetSprite(config.prizeSprite);
  if (Engine::Text* name = prizeName.Get()) name->SetText(config.prizeName);
  const float target = config.TargetValue();
  float current = config.CurrentValue();
  Engine::Button* button = redeemBtn.Get();
  const auto showButton = [&](bool interactable, const char* label) {
    if (button == nullptr) return;
    button->GetGameObject().SetActive(true);
    button->SetInteractable(interactable);
    if (Engine::Text* text = redeemBtnText.Get()) text->SetText(label);
  };
  // Tested before the balance, since a redeemed prize may have any balance left. With a target of
  // 10 and a balance of 3, current becomes 10, so the row reads "10/10" with a full bar.
  if (config.IsRedeemed()) {
    showButton(false, RedeemedString);
    current = target;
  } else if (current >= target) {
    showButton(true, RedeemString);
  } else if (button != nullptr) {
    button->GetGameObject().SetActive(false);
  }
  if (Engine::Image* fill = progressFill.Get()) fill->SetFillAmount(PrizeProgressText::Fill(current, target));
  if (Engine::Text* text = progressText.Get()) text->SetText(PrizeProgressText::Count(current, target));
  return *this;
}

void PrizeProgressUI::OnRedeemBtnClick() {
  // A row not yet filled has no prize. The redeemed state is asked again because it may have
  // changed since the row was drawn.
  if (!_prizeConfig || _prizeConfig->IsRedeemed()) return;
  const Engine::Handle<Engine::Component> self = Self();
  // A copy for the callback, which may run after this row was given another prize or is gone.
  const PrizeConfig config = *_prizeConfig;
  PrizeCenterManager::AskForPrize(config, [self, config] {
    auto* row = dynamic_cast<PrizeProgressUI*>(self.Get());
    if (row == nullptr) return;
    // Prizes of one currency share the redeemed state: the whole list shows it at once.
    if (auto* center = row->GetGameObject().GetComponentInParent<PrizeCenterPanel>()) {
      center->UpdateInfo();
    } else {
      row->UpdateInfo(config);
    }
  });
}
