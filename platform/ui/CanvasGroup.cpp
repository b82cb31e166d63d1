#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ChangedField.h"

namespace Engine {

void CanvasGroup::SetInteractable(bool value) { SetChangedField(*this, _interactable, value); }
void CanvasGroup::SetBlocksRaycasts(bool value) { SetChangedField(*this, _blocksRaycasts, value); }
void CanvasGroup::SetIgnoreParentGroups(bool value) { SetChangedField(*this, _ignoreParentGroups, value); }

CanvasGroup::State CanvasGroup::Combine(const State& parent, const CanvasGroup* group) {
  if (group == nullptr || !group->IsActiveAndEnabled()) return parent;
  if (group->_ignoreParentGroups) return State{group->alpha, group->_interactable, group->_blocksRaycasts};
  return State{parent.alpha * group->alpha, parent.interactable && group->_interactable,
               parent.blocksRaycasts && group->_blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  // Alpha multiplies and the flags AND, so the groups can be folded in from the inside out;
  // a group that ignores its parents ends the walk.
  State state;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    const auto* group = o->GetComponent<CanvasGroup>();
    if (group == nullptr || !group->IsActiveAndEnabled()) continue;
    state.alpha *= group->alpha;
    state.interactable = state.interactable && group->_interactable;
    state.blocksRaycasts = state.blocksRaycasts && group->_blocksRaycasts;
    if (group->_ignoreParentGroups) break;
  }
  return state;
}

}  // namespace Engine
