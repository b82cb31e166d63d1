/*
 * Animates the notice open and closed by overriding LShow and LHide. Opening activates the object
 * before starting its tweens. Closing keeps it active until the box tween completes, and then
 * FinishHide calls the base LHide, which deactivates it and runs the hide callback.
 */
#include "ui/panels/examples/RedeemCashNotEnoughPanel.h"

#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

void RedeemCashNotEnoughPanel::BindButtonEvent() {
  if (Engine::Button* ok = OkBtnBtn.Get()) _okBtnBtnClick = ok->OnClick().Connect([this] { OnOkBtnBtnClick(); });
}

// This panel, not the registered one: a second copy of the notice closes itself too.
void RedeemCashNotEnoughPanel::OnOkBtnBtnClick() { Hide(); }

void RedeemCashNotEnoughPanel::StopAnimations() {
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
}

void RedeemCashNotEnoughPanel::LShow() {
  RedeemCashNotEnoughPanelComponents::LShow();
  // A closing tween still running would go on shrinking the box and end in FinishHide,
  // deactivating the panel just shown.
  StopAnimations();
  if (Engine::Image* black = BlackImg()) {
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (Engine::Image* back = BackImg()) {
    Engine::GameObject& box = back->GetGameObject();
    box.SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(box, 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}

void RedeemCashNotEnoughPanel::LHide() {
  StopAnimations();
  if (Engine::Image* black = BlackImg()) Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
  Engine::Image* back = BackImg();
  if (back == nullptr) {
    FinishHide();
    return;
  }
  // The panel may be destroyed before the tween ends; the handle then yields null and the callback
  // does nothing, where a captured this would dangle.
  const Engine::Handle<Engine::Component> self = Self();
  Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        if (auto* panel = dynamic_cast<RedeemCashNotEnoughPanel*>(self.Get())) panel->FinishHide();
      });
}
