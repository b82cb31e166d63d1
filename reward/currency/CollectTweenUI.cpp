/*
 * Moves one coin through three states: Move resets it and sets Flying, Fly advances the curve
 * until its time is used up, and Land fades it out before returning it to Idle. Update runs at
 * most one of the two steps per frame. Both steps ask TargetPosition for the end point, so a
 * moving target is followed during the fade as well.
 */
#include "reward/currency/CollectTweenUI.h"

#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/tween/Ease.h"

#include <algorithm>
#include <string>
#include <utility>

void CollectTweenUI::Awake() {
  if (image.IsNull()) image = GetComponent<Engine::Image>();
}

Engine::Vector3 CollectTweenUI::GetBezierPos(float t, Engine::Vector3 start, Engine::Vector3 center,
                                             Engine::Vector3 end) {
  const float u = 1.f - t;
  // The weights add up to 1: at t = 0.5 they are 0.25, 0.5 and 0.25, so the middle point bends the
  // path without lying on it.
  return u * u * start + 2.f * t * u * center + t * t * end;
}

void CollectTweenUI::Move(int coinIndex, Engine::Vector3 start, Engine::Vector3 middle,
                          Engine::Handle<Engine::GameObject> target, float timeFactor, Qorvin::QorvinAction<> arrived,
                          float duration) {
  index = coinIndex;
  startPos = start;
  midPos = middle;
  targetTrans = target;
  accelerate = timeFactor;
  onComplete = std::move(arrived);
  tweenDuration = duration > 0.f ? duration : 0.f;
  // Coin 5 gets a factor of 1.5, so a path of 1 s takes about 0.67 s.
  _factor = accelerate == IndexedAccelerate ? 1.f + 0.1f * static_cast<float>(index) : accelerate;
  // Written as a negated comparison so that NaN is caught too.
  if (!(_factor > 0.f)) {
    Engine::Log::Error("CollectTweenUI: a time factor of " + std::to_string(accelerate) +
                       " would never arrive; 1 is used");
    _factor = 1.f;
  }
  Engine::GameObject& coin = GetGameObject();
  coin.SetActive(true);
  // Land leaves the coin transparent and at double scale, so a reused coin needs both restored.
  if (Engine::Image* picture = image.Get()) picture->color = Engine::Color::White();
  coin.SetLocalScale({1.f, 1.f, 1.f});
  coin.SetWorldPosition(startPos);
  // If the target handle is empty from the start, the coin ends where it began.
  _lastTarget = startPos;
  tweenTimer = 0.f;
  _state = State::Flying;
}

Engine::Vector3 CollectTweenUI::TargetPosition() {
  if (const Engine::GameObject* target = targetTrans.Get()) _lastTarget = target->WorldPosition();
  return _lastTarget;
}

void CollectTweenUI::Update() {
  const float deltaTime = Engine::Time::DeltaTime();
  if (_state == State::Flying) {
    Fly(deltaTime);
  } else if (_state == State::Landing) {
    Land(deltaTime);
  }
}

void CollectTweenUI::Fly(float deltaTime) {
  // A zero duration counts as finished, which avoids dividing by zero and lands the coin on its
  // first flying frame.
  const float t = tweenDuration > 0.f ? tweenTimer / tweenDuration : 1.f;
  GetGameObject().SetWorldPosition(GetBezierPos(t, startPos, midPos, TargetPosition()));
  tweenTimer = Engine::Mathf::Clamp(tweenTimer + deltaTime * _factor, 0.f, tweenDuration);
  // Exact comparison works because the clamp returns tweenDuration itself once the sum reaches it.
  if (tweenTimer != tweenDuration) return;
  _state = State::Landing;
  _landingTimer = 0.f;
  // Landing is set first, so a callback that starts this coin again wins.
  if (onComplete) onComplete();
}

void CollectTweenUI::Land(float deltaTime) {
  _landingTimer = std::min(_landingTimer + deltaTime, LandingSeconds);
  const float eased = Engine::Evaluate(Engine::Ease::OutQuad, _landingTimer / LandingSeconds);
  const float scale = Engine::Mathf::LerpUnclamped(1.f, LandingScale, eased);
  Engine::GameObject& coin = GetGameObject();
  coin.SetLocalScale({scale, scale, 1.f});
  coin.SetWorldPosition(TargetPosition());
  if (Engine::Image* picture = image.Get()) picture->SetAlpha(1.f - eased);
  if (_landingTimer < LandingSeconds) return;
  _state = State::Idle;
  coin.SetActive(false);
}
