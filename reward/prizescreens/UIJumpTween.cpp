/*
 * Makes a rectangle jump at intervals. Update counts a timer down and calls Jump, which records
 * the resting position and scale and plays one tween sequence. Settle kills that sequence and
 * restores what was recorded; Jump calls it before each new jump and OnDisable calls it when the
 * component is switched off.
 */
#include "reward/prizescreens/UIJumpTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UITweens.h"

void UIJumpTween::Start() {
  if (rect.Get() == nullptr) rect = GetComponent<Engine::RectTransform>();
  // Overwrites whatever timer held, so the first wait is set by delayTime alone.
  timer = delayTime;
}

void UIJumpTween::Update() {
  // While inactive the countdown stands still and resumes where it stopped; a jump already playing
  // runs on.
  if (!active) return;
  timer -= Engine::Time::DeltaTime();
  if (timer > 0.f) return;
  timer = loopbase;
  Jump();
}

void UIJumpTween::Jump() {
  Engine::RectTransform* target = rect.Get();
  if (target == nullptr) return;
  // A jump still playing (a loop shorter than a jump) ends in place first, so none drifts.
  Settle();
  Engine::GameObject& object = target->GetGameObject();
  // Recorded after Settle, so it is the true resting place and not a point in mid-jump.
  _restPosition = target->AnchoredPosition();
  _restScale = object.LocalScale();
  const float restY = _restPosition->y;
  const Engine::Vector3 squashed{scaleX, scaleY, 1.f};
  const Engine::Vector3 round{1.f, 1.f, 1.f};
  const auto scaleTo = [&object](Engine::Vector3 end, float seconds, Engine::Ease ease) {
    return Engine::TweenLocalScale(object, end, seconds).SetEase(ease);
  };
  const auto moveTo = [target](float y, float seconds, Engine::Ease ease) {
    return Engine::UITweens::AnchorPosY(*target, y, seconds).SetEase(ease);
  };
  // Append begins a step when the previous one is over, and Join runs beside the step just
  // appended.
  _jump = Engine::Sequence::Create();
  _jump.Append(scaleTo(squashed, SquashSeconds, Engine::Ease::OutQuad))
      .Join(moveTo(restY + hight, SquashSeconds, Engine::Ease::OutQuad))
      .Append(scaleTo(round, SpringSeconds, Engine::Ease::OutBack))
      .Join(moveTo(restY, SpringSeconds, Engine::Ease::Linear))
      .Append(scaleTo(squashed, SquashSeconds, Engine::Ease::OutQuad))
      .Join(moveTo(restY + hight, SquashSeconds, Engine::Ease::OutQuad))
      .Append(scaleTo(round, SettleSeconds, Engine::Ease::OutBack))
      .Join(moveTo(restY, FallSeconds, Engine::Ease::Linear));
  _jump.SetTarget(object.Self());
}

void UIJumpTween::OnDisable() { Settle(); }

void UIJumpTween::Settle() {
  if (_jump.IsActive()) _jump.Kill();
  _jump = {};
  Engine::RectTransform* target = rect.Get();
  if (target == nullptr || !_restPosition) return;
  target->SetAnchoredPosition(*_restPosition);
  target->GetGameObject().SetLocalScale(_restScale);
  // Forgetting the position makes a repeated call do nothing until the next jump records one.
  _restPosition.reset();
}
