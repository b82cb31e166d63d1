/*
 * Offers two payouts worked out from the gift box level in DataManager's record. Display writes
 * them on the labels, and a click computes its amount again and sends it through PayAndClose to
 * the HUD controller, so both uses share FreeAmount and DoubleAmount.
 */
#include "game/views/GiftBoxUIForm.h"

#include <cstdint>
#include <limits>

#include "framework/util/CommonTools.h"
#include "game/core/DataManager.h"
#include "game/views/GameUIFormController.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

using Qorvin::CommonUI::UIFormLucenyType;
using Qorvin::CommonUI::UIFormShowMode;
using Qorvin::CommonUI::UIFormType;

namespace {

// An amount past the 32-bit range is refused by the controller; clamping keeps it refused.
int Clamped(std::int64_t amount) {
  return amount > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(amount);
}

}  // namespace

void GiftBoxUIForm::Awake() {
  _CurrentUIType.UIForms_Type = UIFormType::PopUp;
  _CurrentUIType.UIForms_ShowMode = UIFormShowMode::Normal;
  _CurrentUIType.UIForm_LucencyType = UIFormLucenyType::ImPenetrable;
  // Buttons are matched by these object names, so the template's objects must keep them.
  RigisterButtonObjectEvent("DoubleClick", [this](Engine::GameObject&) { OnDoubleClick(); });
  RigisterButtonObjectEvent("FreeClick", [this](Engine::GameObject&) { OnFreeClick(); });
}

// At 2000 per level, levels up to 1,073,741 still fit in an int and use the formula; a higher one
// gives the int maximum.
int GiftBoxUIForm::FreeAmount() {
  const std::int32_t level = DataManager::Instance().playerInfo.giftBoxLv;
  // The record's formula, kept clear of 32-bit overflow for a damaged level.
  return level <= std::numeric_limits<std::int32_t>::max() / PlayerInfo::ComputeGiftBoxMoney(1)
             ? PlayerInfo::ComputeGiftBoxMoney(level)
             : std::numeric_limits<int>::max();
}

int GiftBoxUIForm::DoubleAmount() {
  // Widened before multiplying, so a large level reaches Clamped without wrapping. Level 3 gives
  // 12,000.
  return Clamped(std::int64_t{DoubleMoneyPerLevel} * DataManager::Instance().playerInfo.giftBoxLv);
}

void GiftBoxUIForm::Display() {
  BaseUIForm::Display();
  // The amounts on the two choices; the labels are optional in the template.
  if (Engine::Text* label = freeClick.Get()) label->SetText("No thanks, just +" + Qorvin::CommonTools::NumUnit(FreeAmount()));
  if (Engine::Button* button = doubleClick.Get()) {
    if (auto* label = button->GetGameObject().GetComponentInChildren<Engine::Text>()) {
      label->SetText("DOUBLE  +" + Qorvin::CommonTools::NumUnit(DoubleAmount()));
    }
  }
  if (Engine::RectTransform* light = bgLight.Get()) {
    Engine::GameObject& rays = light->GetGameObject();
    Engine::Tween::KillTarget(rays.Self());
    // The target is relative to the current angle, so a repeated Display turns on from wherever
    // the rays stand.
    Engine::TweenLocalRotation(rays, rays.LocalRotation() - 360.f, LightTurnSeconds).SetEase(Engine::Ease::Linear);
  }
}

void GiftBoxUIForm::OnDoubleClick() { PayAndClose(DoubleAmount()); }

void GiftBoxUIForm::OnFreeClick() { PayAndClose(FreeAmount()); }

void GiftBoxUIForm::PayAndClose(int amount) {
  // Without a live HUD controller nothing is paid, but the form still closes.
  if (GameUIFormController* hud = GameUIFormController::Instance) hud->SetMoneySum(amount);
  CloseUIForm();
}
