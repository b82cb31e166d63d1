// Tween helpers over the engine's tween library: an integer roll appended to a sequence, and the
// attention shake of a button. Tweens run in the frame's TimersAndTweens phase on scaled time.
// Main thread only.
#pragma once

#include "framework/core/QorvinAction.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"

namespace Qorvin {

class TweenExtension {
 public:
  // Appends a tween that counts an integer from oldVal to targetVal over lifeTime seconds and
  // calls callback (if set) with each new value as it is reached; returns sequence.
  static Engine::Sequence& NumberScroll(Engine::Sequence& sequence, int oldVal, int targetVal,
                                        float lifeTime, QorvinAction<int> callback);
  // A new paused sequence, kept after it completes: scale to scaleTo in 0.3 s; rotate about z
  // to -rotAng in rotDur / 2, then +, -, +, -, + rotAng in rotDur each, back to 0 in rotDur / 2;
  // scale back to 1 in 0.1 s; wait 1 s. All linear; endless when isLoop. The caller plays it.
  static Engine::Sequence GenterateButtonShake(Engine::GameObject& target, float rotAng,
                                               float rotDur, float scaleTo, bool isLoop);
};

}  // namespace Qorvin
