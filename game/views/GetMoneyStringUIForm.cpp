/*
 * Each Display reads the band index and level from DataManager's record, so the record must be
 * saved before the form is shown. It then starts the light's turn and a timer that closes the
 * form.
 */
#include "game/views/GetMoneyStringUIForm.h"

#include <string>

#include "game/core/DataManager.h"
#include "game/views/GameViewAssets.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

using Qorvin::CommonUI::UIFormLucenyType;
using Qorvin::CommonUI::UIFormShowMode;
using Qorvin::CommonUI::UIFormType;

void GetMoneyStringUIForm::Awake() {
  _CurrentUIType.UIForms_Type = UIFormType::PopUp;
  _CurrentUIType.UIForms_ShowMode = UIFormShowMode::Normal;
  _CurrentUIType.UIForm_LucencyType = UIFormLucenyType::ImPenetrable;
}

void GetMoneyStringUIForm::Display() {
  BaseUIForm::Display();
  const PlayerInfo& record = DataManager::Instance().playerInfo;
  if (Engine::Image* band = imgGetString.Get()) {
    band->SetSprite(GameViewAssets::Texture("MoneyString/" + std::to_string(record.moneyStringIndex)));
    // The band's medallion holds the level that earned it, when the template has a label there.
    if (auto* level = band->GetGameObject().GetComponentInChildren<Engine::Text>()) {
      level->SetText(std::to_string(record.moneyValueLv));
    }
  }
  if (Engine::RectTransform* light = bgLight.Get()) {
    Engine::GameObject& rays = light->GetGameObject();
    // Ends a turn left from an earlier Display, which would otherwise compete with the new one for
    // the same rotation.
    Engine::Tween::KillTarget(rays.Self());
    Engine::TweenLocalRotation(rays, rays.LocalRotation() - 180.f, static_cast<float>(ShowSeconds))
        .SetEase(Engine::Ease::Linear);
  }
  // A second band change while shown starts the 2 s again.
  _closeTimer.Cancel();
  // The timer callback holds a handle instead of this, so if the form is gone by then, the lookup
  // gives null and nothing is closed.
  const Engine::Handle<Engine::Component> self = Self();
  _closeTimer = Engine::Timer::Start(
      ShowSeconds,
      [self] {
        if (auto* form = dynamic_cast<GetMoneyStringUIForm*>(self.Get())) form->CloseUIForm();
      },
      Engine::Timer::Clock::Scaled);
}
