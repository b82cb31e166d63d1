/*
 * Shows a won prize and plays its progress in two steps. LShow takes the arguments, draws the
 * progress as it stands and pops the widgets in; the get button then draws it again with a moving
 * bar and starts the timer that hides the panel. Both steps go through UpdateInfo, which reads the
 * live balance each time, so pieces credited between them appear as movement. The stored prize and
 * result are either both set or both empty.
 */
#include "reward/prizescreens/CollectPrizePanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UITweens.h"
#include "reward/currency/CurrencyManager.h"
#include "reward/prizescreens/PopIn.h"
#include "reward/prizescreens/PrizeProgressText.h"

#include <any>
#include <cmath>
#include <string>

void CollectPrizePanel::BindButtonEvent() {
  if (Engine::Button* get = GetBtnBtn.Get()) _getClick = get->OnClick().Connect([this] { OnGetBtnBtnClick(); });
}

bool CollectPrizePanel::ReadArguments() {
  // The pointer form of any_cast gives null instead of throwing when the held type differs. The
  // match is exact, so callers must pass these very types, not something convertible to them.
  const auto* prize = Args.size() == 2 ? std::any_cast<PrizeConfig>(&Args[0]) : nullptr;
  const auto* result = Args.size() == 2 ? std::any_cast<RdmNS::CanShowResult>(&Args[1]) : nullptr;
  if (prize == nullptr || result == nullptr) {
    Engine::Log::Error("CollectPrizePanel was shown with " + std::to_string(Args.size()) +
                       " arguments; it needs {PrizeConfig, CanShowResult} and does not appear");
    return false;
  }
  _prizeConfig = *prize;
  _result = *result;
  return true;
}

void CollectPrizePanel::LShow() {
  CollectPrizePanelComponents::LShow();
  // A hide timer left from an earlier click would otherwise close the newly shown panel.
  _hideTimer.Cancel();
  if (!ReadArguments()) {
    // Clears what an earlier show stored, so UpdateInfo has nothing to draw, and with isShowIng
    // false the get button's handler does nothing.
    _prizeConfig.reset();
    _result.reset();
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  // Undoes the disabling done by the click of an earlier show, as the panel object can be shown
  // again.
  if (Engine::Button* get = GetBtnBtn.Get()) get->SetInteractable(true);
  UpdateInfo(false);
  PopIn::Play(BlackImg(), nullptr);
  // Everything but the dimmer pops in together.
  for (Engine::GameObject* child : GetGameObject().Children()) {
    if (child->Name() == "Black") continue;
    // A scale tween still running from an earlier show would compete with the new one for the same
    // child.
    Engine::Tween::KillTarget(child->Self());
    child->SetLocalScale({0.f, 0.f, 1.f});
    Engine::TweenLocalScale(*child, 1.f, PopIn::ScaleSeconds).SetEase(Engine::Ease::OutBack);
  }
}

void CollectPrizePanel::LHide() {
  _hideTimer.Cancel();
  CollectPrizePanelComponents::LHide();
}

void CollectPrizePanel::Update() {
  if (Engine::Image* light = LightImg()) {
    Engine::GameObject& rays = light->GetGameObject();
    // The remainder keeps the angle within one turn, so it doesn't grow and lose float precision:
    // 350 degrees plus half a second at 40 per second is 370, stored as 10.
    rays.SetLocalRotation(std::fmod(rays.LocalRotation() + LightDegreesPerSecond * Engine::Time::DeltaTime(), 360.f));
  }
}

void CollectPrizePanel::UpdateInfo(bool tween) {
  if (!_prizeConfig || !_result) return;
  const PrizeConfig& prize = *_prizeConfig;
  if (Engine::Image* icon = PrizeIconImg()) icon->SetSprite(prize.prizeSprite);
  if (Engine::Image* puzzle = PuzzleIconImg()) puzzle->SetSprite(prize.puzzleSprite);
  if (Engine::Text* des = PrizeDesTextText()) {
    std::string shown = prize.prizeName + " Puzzle";
    if (_result->canShow) shown += " * " + CurrencyManager::CovertToDisplayString(_result->value);
    des->SetText(shown);
  }
  const float current = prize.CurrentValue();
  const float target = prize.TargetValue();
  const float fill = PrizeProgressText::Fill(current, target);
  if (Engine::Image* bar = ProgressFillImg()) {
    // Stops an earlier fill first; otherwise it would go on writing over the amount set here.
    Engine::Tween::KillTarget(bar->Self());
    if (tween) {
      Engine::UITweens::FillAmount(*bar, fill, FillSeconds);
    } else {
      bar->SetFillAmount(fill);
    }
  }
  if (Engine::Text* count = ProgressTextText()) count->SetText(PrizeProgressText::Count(current, target));
  if (Engine::Text* detail = ProgressDetailText()) {
    detail->SetText("Collect " + CurrencyManager::CovertToDisplayString(target) + " puzzles of " + prize.prizeName +
                    " to redeem");
  }
}

void CollectPrizePanel::OnGetBtnBtnClick() {
  if (!isShowIng) return;
  UpdateInfo(true);
  // Disabled after the first click, so a second one can't restart the timer and put off the
  // hiding.
  if (Engine::Button* get = GetBtnBtn.Get()) get->SetInteractable(false);
  const Engine::Handle<Engine::Component> self = Self();
  // The 0.4 s delay outlasts the 0.3 s fill, leaving the full result visible for about 0.1 s.
  // Changing either constant should keep that order.
  _hideTimer = Engine::Timer::Start(
      HideDelaySeconds,
      [self] {
        // The panel may be destroyed or already hidden when the timer fires, so it is reached
        // through a handle and hidden only while still showing.
        if (auto* panel = dynamic_cast<CollectPrizePanel*>(self.Get()); panel != nullptr && panel->isShowIng) panel->Hide();
      },
      Engine::Timer::Clock::Scaled, self);
}
