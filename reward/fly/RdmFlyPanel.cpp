/*
 * Flies a button along a curve and opens the choose-four panel when it is tapped. Awake builds the
 * curve from the children of the path object, LShow starts a tween that moves the button along it,
 * and both ways out, reaching the end and being tapped, meet in HideItem, which shrinks the button
 * and then finishes hiding. _leaving marks that last phase and is cleared by the next LShow.
 */
#include "reward/fly/RdmFlyPanel.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "reward/fly/ChooseFourRewardPanel.h"

#include <cmath>
#include <numbers>

void RdmFlyPanel::Awake() {
  RdmFlyPanelComponents::Awake();
  _flyPath.clear();
  if (Engine::RectTransform* path = FlyPathRect()) {
    // The points are kept in the path object's own space, in child order; LShow turns them into
    // world positions as the flyer moves.
    for (const Engine::GameObject* point : path->GetGameObject().Children()) _flyPath.push_back(point->LocalPosition());
  }
  if (_flyPath.empty()) {
    Engine::Log::Error("RdmFlyPanel on '" + GetGameObject().Path() + "' has no points under FlyPath: nothing can fly");
    return;
  }
  // Reached only with at least one point, since CatmullRomPath throws on an empty list; LShow
  // takes an unset _path as the sign that nothing can fly.
  _path.emplace(_flyPath, PathResolution);
}

void RdmFlyPanel::BindButtonEvent() {
  if (Engine::Button* item = FlyItemBtn.Get()) _flyItemClick = item->OnClick().Connect([this] { OnFlyItemBtnClick(); });
}

void RdmFlyPanel::Update() {
  // A sine of the scaled time, so the angle runs smoothly between minus and plus WingSwingDegrees,
  // with WingBeatsPerSecond full swings a second. The wings get opposite signs and so mirror each
  // other.
  const float swing = WingSwingDegrees * std::sin(2.f * std::numbers::pi_v<float> * WingBeatsPerSecond *
                                                  static_cast<float>(Engine::Time::ScaledTime()));
  if (Engine::Image* left = Wing1Img()) left->GetGameObject().SetLocalRotation(-swing);
  if (Engine::Image* right = Wing2Img()) right->GetGameObject().SetLocalRotation(swing);
}

void RdmFlyPanel::StopAnimations() {
  _doPathTween.Kill();
  if (Engine::Button* item = FlyItemBtn.Get()) Engine::Tween::KillTarget(item->GetGameObject().Self());
}

void RdmFlyPanel::LShow() {
  RdmFlyPanelComponents::LShow();
  StopAnimations();
  _leaving = false;
  Engine::Button* item = FlyItemBtn.Get();
  Engine::RectTransform* path = FlyPathRect();
  if (item == nullptr || path == nullptr || !_path) {
    Engine::Log::Error("RdmFlyPanel on '" + GetGameObject().Path() + "' has no FlyItem button or no path: it does not fly");
    isShowIng = false;
    GetGameObject().SetActive(false);
    return;
  }
  item->SetInteractable(true);
  Engine::GameObject& flyer = item->GetGameObject();
  flyer.SetLocalScale({0.f, 0.f, 1.f});
  Engine::TweenLocalScale(flyer, 1.f, ScaleInSeconds).SetEase(Engine::Ease::OutBack);
  _pathProgress = 0.f;
  const Engine::GameObject& space = path->GetGameObject();
  // Placed at the start right away, so the flyer doesn't begin to grow where the last flight
  // ended.
  flyer.SetWorldPosition(space.TransformPoint(_path->PointAt(0.f)));

  const Engine::Handle<Engine::Component> self = Self();
  const Engine::Handle<Engine::GameObject> target = flyer.Self();
  const Engine::Handle<Engine::GameObject> along = path->GetGameObject().Self();
  const auto panel = [self] { return dynamic_cast<RdmFlyPanel*>(self.Get()); };
  // The value tweened is the fraction of the path, from 0 to 1 over FlySeconds. Since PointAt
  // measures by length, the linear ease gives an even speed. The callbacks hold handles and do
  // nothing once the panel, the button or the path object is gone.
  _doPathTween = Engine::Tween::To(
                     [panel] { return panel() != nullptr ? panel()->_pathProgress : 1.f; },
                     [panel, target, along](float progress) {
                       RdmFlyPanel* live = panel();
                       Engine::GameObject* moving = target.Get();
                       const Engine::GameObject* space = along.Get();
                       if (live == nullptr || moving == nullptr || space == nullptr) return;
                       live->_pathProgress = progress;
                       moving->SetWorldPosition(space->TransformPoint(live->_path->PointAt(progress)));
                     },
                     1.f, FlySeconds)
                     .SetEase(Engine::Ease::Linear)
                     .SetTarget(target)
                     .OnComplete([panel] {
                       if (RdmFlyPanel* live = panel()) live->HideItem();
                     });
}

void RdmFlyPanel::LHide() {
  StopAnimations();
  RdmFlyPanelComponents::LHide();
}

void RdmFlyPanel::OnFlyItemBtnClick() {
  if (!IsFlying()) return;
  const Nubo::UIManager* panels = Nubo::UIManager::TryInstance();
  Nubo::UIPanel* cards = panels != nullptr ? panels->FindPanel(Qorvin::Type::Of<ChooseFourRewardPanel>().FullName())
                                           : nullptr;
  if (cards != nullptr) {
    cards->Show({});
  } else {
    Engine::Log::Error("RdmFlyPanel: no ChooseFourRewardPanel under the panel manager, so the tap opens nothing");
  }
  // The flyer leaves after a tap even when there was no panel to open.
  HideItem();
}

void RdmFlyPanel::HideItem() {
  // Lets the first caller through only, so a tap while the flyer is already shrinking doesn't
  // start a second exit.
  if (_leaving || !isShowIng) return;
  _leaving = true;
  // Stops the flight too, so the flyer shrinks on the spot and the path's completion can't call
  // back in.
  StopAnimations();
  Engine::Button* item = FlyItemBtn.Get();
  if (item == nullptr) {
    FinishHide();
    return;
  }
  item->SetInteractable(false);
  const Engine::Handle<Engine::Component> self = Self();
  Engine::TweenLocalScale(item->GetGameObject(), 0.f, ScaleOutSeconds)
      .SetEase(Engine::Ease::InBack)
      .OnComplete([self] {
        // If the panel was shown again meanwhile, LShow has cleared _leaving and this callback
        // leaves the new flight alone.
        if (auto* panel = dynamic_cast<RdmFlyPanel*>(self.Get()); panel != nullptr && panel->_leaving) panel->FinishHide();
      });
}
