/*
 * Animates the backdrop's alpha and the box's scale when the panel is shown or hidden, each time
 * stopping the running tweens first so that only the newest animation drives them.
 */
#include "tests/ui/panels/ExampleNoticePanel.h"

#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

void ExampleNoticePanel::BindButtonEvent() {
  if (Engine::Button* ok = OkBtnBtn.Get()) _okBtnBtnClick = ok->OnClick().Connect([this] { OnOkBtnBtnClick(); });
}

// This panel, not the registered one: a second copy of the notice closes itself too.
void ExampleNoticePanel::OnOkBtnBtnClick() { Hide(); }

void ExampleNoticePanel::StopAnimations() {
  if (Engine::Image* black = BlackImg()) Engine::Tween::KillTarget(black->Self());
  if (Engine::Image* back = BackImg()) Engine::Tween::KillTarget(back->GetGameObject().Self());
}

void ExampleNoticePanel::LShow() {
  ExampleNoticePanelComponents::LShow();
  StopAnimations();
  if (Engine::Image* black = BlackImg()) {
    // Starts from fully transparent each time, even when a closing fade was cut short halfway.
    black->SetAlpha(0.f);
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (Engine::Image* back = BackImg()) {
    Engine::GameObject& box = back->GetGameObject();
    box.SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(box, 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}

void ExampleNoticePanel::LHide() {
  StopAnimations();
  if (Engine::Image* black = BlackImg()) Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
  Engine::Image* back = BackImg();
  // Without a box there is no shrink to wait for, so the hide is finished here; otherwise nothing
  // would ever finish it.
  if (back == nullptr) {
    FinishHide();
    return;
  }
  // The callback holds a handle and not this, because the panel may be destroyed before the shrink
  // ends; the cast then gives null and nothing runs.
  const Engine::Handle<Engine::Component> self = Self();
  Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        if (auto* panel = dynamic_cast<ExampleNoticePanel*>(self.Get())) panel->FinishHide();
      });
}
