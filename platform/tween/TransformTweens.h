// Tween shortcuts for a scene object's transform; each tween has the object as its target, so
// it is dropped when the object is destroyed (and Tween::KillTarget(object.Self()) kills it).
// Rotation is degrees counter-clockwise about z. Main thread only.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/tween/Tween.h"

namespace Engine {

Tween TweenLocalPosition(GameObject& object, Vector3 endValue, float duration);
Tween TweenPosition(GameObject& object, Vector3 endValue, float duration);
Tween TweenLocalScale(GameObject& object, Vector3 endValue, float duration);
Tween TweenLocalScale(GameObject& object, float endValue, float duration);
Tween TweenLocalRotation(GameObject& object, float endDegrees, float duration);

}  // namespace Engine
