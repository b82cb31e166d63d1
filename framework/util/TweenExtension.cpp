/*
 * Builds tween sequences out of steps that run one after another once the sequence plays. One
 * method adds a step to a sequence the caller already holds and hands back the same reference, so
 * calls can be chained; the other creates its own sequence and returns it paused. Nothing moves
 * during either call.
 */
#include "framework/util/TweenExtension.h"

#include <memory>
#include <utility>

#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Qorvin {

Engine::Sequence& TweenExtension::NumberScroll(Engine::Sequence& sequence, int oldVal,
                                               int targetVal, float lifeTime,
                                               QorvinAction<int> callback) {
  // The getter and setter share this value and run after this method has returned, so it cannot be
  // a plain local.
  auto shown = std::make_shared<int>(oldVal);
  sequence.Append(Engine::Tween::To([shown] { return *shown; },
                                    [shown, callback = std::move(callback)](int value) {
                                      // Frames that land on the same integer are dropped; with
                                      // oldVal equal to targetVal, callback is never called.
                                      if (value == *shown) return;
                                      *shown = value;
                                      if (callback) callback(value);
                                    },
                                    targetVal, lifeTime));
  return sequence;
}

Engine::Sequence TweenExtension::GenterateButtonShake(Engine::GameObject& target, float rotAng,
                                                      float rotDur, float scaleTo, bool isLoop) {
  const auto linear = [](Engine::Tween tween) {
    tween.SetEase(Engine::Ease::Linear);
    return tween;
  };
  Engine::Sequence sequence = Engine::Sequence::Create();
  sequence.Append(linear(Engine::TweenLocalScale(target, scaleTo, 0.3f)));
  sequence.Append(linear(Engine::TweenLocalRotation(target, -rotAng, rotDur / 2)));
  // Each full swing covers twice rotAng in rotDur, matching the half swings' speed: for 10 degrees
  // and 0.2 s, 10 in 0.1 s, then 20 in 0.2 s.
  for (const float sign : {1.0f, -1.0f, 1.0f, -1.0f, 1.0f}) {
    sequence.Append(linear(Engine::TweenLocalRotation(target, sign * rotAng, rotDur)));
  }
  sequence.Append(linear(Engine::TweenLocalRotation(target, 0.0f, rotDur / 2)));
  sequence.Append(linear(Engine::TweenLocalScale(target, 1.0f, 0.1f)));
  sequence.AppendInterval(1.0f);
  if (isLoop) sequence.SetLoops(-1);
  sequence.SetAutoKill(false);
  sequence.Pause();
  return sequence;
}

}  // namespace Qorvin
