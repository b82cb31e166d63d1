/*
 * Polls the pointer on each call and emits exactly one signal for a press, a drag or neither.
 */
#include "framework/util/PhoneTouch.h"

#include "platform/ui/PointerInput.h"

namespace Qorvin {

void PhoneTouch::PhoneUpdate() {
  const Engine::PointerInput& pointer = Engine::PointerInput::Current();
  if (pointer.WentDownThisFrame()) {
    _downPos = pointer.Position();
    _down = true;
    onPhoneDown.Emit(_downPos);
    return;
  }
  if (_down && pointer.IsDown() && !pointer.WentUpThisFrame()) {
    const Engine::Vector2 position = pointer.Position();
    const Engine::Vector2 movement = position - _downPos;
    // Moving the anchor makes each movement a step, not a total: x positions 10, 14, 15 give 4,
    // then 1.
    _downPos = position;
    onPhoneMove.Emit(movement);
    return;
  }
  _down = false;
  onPhoneMove.Emit(Engine::Vector2{});
}

}  // namespace Qorvin
