#include "platform/ui/CanvasGroup.h"

#include <vector>

#include "platform/engine/GameObject.h"

namespace Engine {

CanvasGroup::State CanvasGroup::Combine(const State& parent, const CanvasGroup* group) {
  if (group == nullptr || !group->IsActiveAndEnabled()) return parent;
  if (group->ignoreParentGroups) return State{group->alpha, group->interactable, group->blocksRaycasts};
  return State{parent.alpha * group->alpha, parent.interactable && group->interactable,
               parent.blocksRaycasts && group->blocksRaycasts};
}

CanvasGroup::State CanvasGroup::Effective(const GameObject& object) {
  // Walk down from the outermost group so ignoreParentGroups resets what lies above it.
  std::vector<const CanvasGroup*> groups;
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const auto* group = o->GetComponent<CanvasGroup>()) groups.push_back(group);
  }
  State state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it) state = Combine(state, *it);
  return state;
}

}  // namespace Engine
