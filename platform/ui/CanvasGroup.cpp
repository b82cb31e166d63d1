#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Combine(const State& parent, const CanvasGroup* group) {
  if (group == nullptr || !group->IsActiveAndEnabled()) return parent;
  if (group->ignoreParentGroups) return State{group->alpha, group->interactable, group->blocksRaycasts};
  return State{parent.alpha * group->alpha, parent.interactable && group->interactable,
               parent.blocksRaycasts && group->blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  // Alpha multiplies and the flags AND, so the groups can be folded in from the inside out;
  // a group that ignores its parents ends the walk.
  State state;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (group == nullptr || !group->IsActiveAndEnabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    if (group->ignoreParentGroups) break;
  }
  return state;
}

}  // namespace Engine
