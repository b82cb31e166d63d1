#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::Apply(const Rect& parentRect) {
  if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
  GameObject& self = GetGameObject();
  auto* rect = self.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  Vector2 preferred;
  if (auto* group = self.GetComponent<LayoutGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    preferred = group->PreferredSize();
  } else {
    preferred = LayoutGroup::PreferredSizeOf(self);
  }
  if (horizontalFit == FitMode::PreferredSize) {
    rect->sizeDelta.x = preferred.x - parentRect.width * (rect->anchorMax.x - rect->anchorMin.x);
  }
  if (verticalFit == FitMode::PreferredSize) {
    rect->sizeDelta.y = preferred.y - parentRect.height * (rect->anchorMax.y - rect->anchorMin.y);
  }
}

}  // namespace Engine
