/*
 * Draws one calendar day from a DailyClass: label, tick, grey look and reward amount. A widget
 * whose handle yields nothing is skipped, so the rest of the day still updates.
 */
#include "reward/daily/MyPrizeCenterDailySignUI.h"

#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/redeem/RdmSdkManager.h"

#include <memory>
#include <string>

namespace {

// Built on first use, then one material shared by the greyed images of all days.
const std::shared_ptr<const Engine::Material>& GreyMaterial() {
  static const auto grey = std::make_shared<const Engine::Material>("DailyLockedGrey", Engine::MaterialKind::Grey);
  return grey;
}

void SetGrey(const Engine::Handle<Engine::Image>& image, bool grey) {
  // Null takes the grey off again once the day is no longer locked.
  if (Engine::Image* live = image.Get()) live->material = grey ? GreyMaterial() : nullptr;
}

}  // namespace

void MyPrizeCenterDailySignUI::UpdateInfo(const DailyClass& day) {
  daily = day;
  // The index counts from 0 and the label from 1, so index 6 reads "Day 7".
  if (Engine::Text* label = dayText.Get()) label->SetText("Day " + std::to_string(day.index + 1));
  if (Engine::Image* check = checkImg.Get()) check->GetGameObject().SetActive(day.state == DailyRewardState::Got);
  const bool locked = day.state == DailyRewardState::Lock;
  SetGrey(valueBackImg, locked);
  SetGrey(prizeIconImg, locked);
  if (Engine::Text* value = valueText.Get()) {
    const RdmNS::CanShowResult result = RdmSdkManager::GetCanShowResult(currencyName, eventName);
    value->SetText("X" + CurrencyManager::CovertToDisplayString(result.value));
  }
}
