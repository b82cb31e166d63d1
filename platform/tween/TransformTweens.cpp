/*
 * Pairs a getter and a setter of the object for each property and hands them, with the object's
 * handle, to Tween::To. The handle is looked up again at each read and write, so the accessors
 * keep no pointer to the object.
 */
#include "platform/tween/TransformTweens.h"

namespace Engine {

Tween TweenLocalPosition(GameObject& object, Vector3 endValue, float duration) {
  return Tween::To(object.Self(), &GameObject::LocalPosition, &GameObject::SetLocalPosition, endValue, duration);
}

Tween TweenPosition(GameObject& object, Vector3 endValue, float duration) {
  return Tween::To(object.Self(), &GameObject::WorldPosition, &GameObject::SetWorldPosition, endValue, duration);
}

Tween TweenLocalScale(GameObject& object, Vector3 endValue, float duration) {
  return Tween::To(object.Self(), &GameObject::LocalScale, &GameObject::SetLocalScale, endValue, duration);
}

Tween TweenLocalScale(GameObject& object, float endValue, float duration) {
  // The Vector3 argument selects the overload above; 2 becomes (2, 2, 2).
  return TweenLocalScale(object, Vector3{endValue, endValue, endValue}, duration);
}

Tween TweenLocalRotation(GameObject& object, float endDegrees, float duration) {
  return Tween::To(object.Self(), &GameObject::LocalRotation, &GameObject::SetLocalRotation, endDegrees, duration);
}

}  // namespace Engine
