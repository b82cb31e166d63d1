/*
 * Draws one redeem condition as text, bar, count and tick. Init stores the condition and draws it;
 * later UpdateInfo calls ask PrizeConditions for the progress again, so the row keeps only the
 * requirement and never a progress value.
 */
#include "reward/prizescreens/GiftDetailConditionUI.h"

#include "platform/engine/GameObject.h"
#include "reward/prize/PrizeConditions.h"
#include "reward/prizescreens/PrizeProgressText.h"

GiftDetailConditionUI& GiftDetailConditionUI::Init(const RdmNS::RdmItemCondition& condition) {
  _condition = condition;
  UpdateInfo();
  return *this;
}

void GiftDetailConditionUI::UpdateInfo() {
  if (const auto text = PrizeConditions::Text(_condition)) {
    if (Engine::Text* des = desText.Get()) des->SetText(*text);
  }
  const auto current = static_cast<float>(PrizeConditions::CurrentProgress(_condition));
  const auto required = static_cast<float>(_condition.value);
  // Each widget is optional: an unset handle skips just its own part of the row.
  if (Engine::Image* fill = progressFill.Get()) fill->SetFillAmount(PrizeProgressText::Fill(current, required));
  if (Engine::Text* count = progressPercentText.Get()) count->SetText(PrizeProgressText::Count(current, required));
  if (Engine::Image* tick = achievedImage.Get()) tick->GetGameObject().SetActive(IsAchieved());
}

bool GiftDetailConditionUI::IsAchieved() const { return PrizeConditions::IsAchieved(_condition); }
