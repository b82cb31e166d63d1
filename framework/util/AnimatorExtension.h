// Shows one fixed point of an animator state: the animator is stopped (speed 0) and the state
// jumps to the normalised time. A null animator throws QorvinException "Animator Is Null".
// Main thread only.
#pragma once

#include <string_view>

#include "platform/effects/Animator.h"

namespace Qorvin {

class AnimatorExtension {
 public:
  static void SetAnimatorFrame(Engine::Animator* anim, std::string_view animName, int layer,
                               float progress);
};

}  // namespace Qorvin
