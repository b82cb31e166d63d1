/*
 * Freezes an animator on one pose; speed stays 0 afterwards, so later playback needs the caller to
 * restore it.
 */
#include "framework/util/AnimatorExtension.h"

#include "framework/core/QorvinException.h"

namespace Qorvin {

void AnimatorExtension::SetAnimatorFrame(Engine::Animator* anim, std::string_view animName,
                                         int layer, float progress) {
  if (anim == nullptr) throw QorvinException("Animator Is Null");
  anim->speed = 0.0f;
  anim->Play(animName, layer, progress);
}

}  // namespace Qorvin
