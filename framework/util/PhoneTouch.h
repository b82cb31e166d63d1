// Turns the primary pointer into two signals for its owner, who calls PhoneUpdate once per
// frame (after the engine's Input phase): onPhoneDown with the screen position when the pointer
// goes down, then onPhoneMove with the movement since the last call while it stays down, and
// onPhoneMove with zero movement on every other call. Screen pixels, origin top left. Main
// thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Signal.h"

namespace Qorvin {

class PhoneTouch : public Engine::Component {
 public:
  Engine::Signal<Engine::Vector2> onPhoneDown;
  Engine::Signal<Engine::Vector2> onPhoneMove;
  // Two numbers for the owner's own use (a UI size, for example); PhoneTouch does not read them.
  Engine::Vector2 UISize{};

  void PhoneUpdate();

 private:
  Engine::Vector2 _downPos{};
  bool _down = false;
};

}  // namespace Qorvin
