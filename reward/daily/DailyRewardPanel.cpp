/*
 * Shows the seven-day calendar as a window scaling in over a fading black backdrop, and lets the
 * player sign once per showing. LShow settles which DailyManager to use, starts the opening
 * animation and fills the day cells. A click signs through that manager, refreshes the cells and
 * hides the panel, while LHide plays the closing animation and calls FinishHide at its end. Both
 * LShow and LHide stop running tweens first, so a quick reopening does not leave two animations
 * fighting.
 */
#include "reward/daily/DailyRewardPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"

#include <any>
#include <string>

void DailyRewardPanel::Awake() {
  Nubo::UIPanel::Awake();
  // The order found here decides which day a cell shows, as UpdateInfo pairs cell i with day i.
  // BindButtonEvent walks this list, so it has to come afterwards.
  for (DailySignUI* day : GetGameObject().GetComponentsInChildren<DailySignUI>(true)) dailyuis.emplace_back(day);
  BindButtonEvent();
}

void DailyRewardPanel::BindButtonEvent() {
  if (Engine::Button* button = signInBtn.Get()) {
    _signInClick = button->OnClick().Connect([this] { OnSignInBtnClick(); });
  }
  _claimClicks.clear();
  for (const auto& handle : dailyuis) {
    const DailySignUI* day = handle.Get();
    if (day == nullptr) continue;
    if (Engine::Button* claim = day->claimBtn.Get()) {
      // Each claim button does the same as the main button: it signs today, whichever cell it
      // belongs to.
      _claimClicks.push_back(claim->OnClick().Connect([this] { OnSignInBtnClick(); }));
    }
  }
}

void DailyRewardPanel::LShow() {
  Nubo::UIPanel::LShow();
  StopAnimations();
  // The pointer form of any_cast yields null for a wrong type instead of throwing. With no
  // arguments the manager already set is kept.
  if (const auto* manager = Args.size() == 1 ? std::any_cast<Engine::Handle<Nubo::DailyManager>>(&Args[0]) : nullptr) {
    dailyManager = *manager;
  } else if (!Args.empty()) {
    Engine::Log::Error("DailyRewardPanel was shown with " + std::to_string(Args.size()) +
                       " arguments; it needs {Engine::Handle<Nubo::DailyManager>} and does not appear");
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  if (dailyManager.Get() == nullptr) {
    Engine::Log::Error("DailyRewardPanel was shown without a calendar and does not appear");
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  if (Engine::Button* button = signInBtn.Get()) button->SetInteractable(true);
  Engine::Image* black = blackImage.Get();
  Engine::Image* back = backImage.Get();
  if (black != nullptr) {
    black->color = Engine::Color{0.f, 0.f, 0.f, 0.f};
    Engine::UITweens::Fade(*black, BlackAlpha, FadeSeconds);
  }
  if (back != nullptr) {
    back->GetGameObject().SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(back->GetGameObject(), 1.f, ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
  UpdateInfo();
}

void DailyRewardPanel::UpdateInfo() {
  const Nubo::DailyManager* manager = dailyManager.Get();
  if (manager == nullptr) return;
  const auto& days = manager->DailyClasses();
  // Bounded by both lists: five cells show the first five days, and cells beyond the seventh stay
  // untouched.
  for (std::size_t i = 0; i < dailyuis.size() && i < days.size(); ++i) {
    if (DailySignUI* day = dailyuis[i].Get()) day->UpdateInfo(days[i]);
  }
}

void DailyRewardPanel::OnSignInBtnClick() {
  // One sign-in per showing: the panel counts as hidden at once, its closing animation runs on.
  if (!isShowIng) return;
  Nubo::DailyManager* manager = dailyManager.Get();
  if (manager == nullptr) return;
  manager->SignIn();
  UpdateInfo();
  if (Engine::Button* button = signInBtn.Get()) button->SetInteractable(manager->CanSignIn());
  Hide();
}

void DailyRewardPanel::LHide() {
  StopAnimations();
  Engine::Image* black = blackImage.Get();
  Engine::Image* back = backImage.Get();
  // With no image there is no tween whose end could finish the hiding, so it is done at once.
  if (back == nullptr && black == nullptr) {
    FinishHide();
    return;
  }
  const Engine::Handle<Engine::Component> self = Self();
  const auto finish = [self] {
    // A panel shown again before the animation ends must stay on screen.
    if (auto* panel = dynamic_cast<DailyRewardPanel*>(self.Get()); panel != nullptr && !panel->isShowIng) {
      panel->FinishHide();
    }
  };
  if (black != nullptr) {
    Engine::Tween fade = Engine::UITweens::Fade(*black, 0.f, FadeSeconds);
    if (back == nullptr) fade.OnComplete(finish);
  }
  // The window's scale-down is the longer animation: the panel deactivates when it ends.
  if (back != nullptr) {
    Engine::TweenLocalScale(back->GetGameObject(), 0.f, ScaleSeconds).SetEase(Engine::Ease::InBack).OnComplete(finish);
  }
}

void DailyRewardPanel::StopAnimations() {
  if (Engine::Image* black = blackImage.Get()) Engine::Tween::KillTarget(black->Self());
  // Fades run on the image and scaling on its scene object, so each has to be stopped by its own
  // target.
  if (Engine::Image* back = backImage.Get()) Engine::Tween::KillTarget(back->GetGameObject().Self());
}
