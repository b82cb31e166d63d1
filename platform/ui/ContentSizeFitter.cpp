/*
 * Replaces the object's size delta on each axis set to PreferredSize, leaving the other axis as it
 * was. The preferred size comes from an active layout group on the object, or else from
 * LayoutGroup::PreferredSizeOf.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/ChangedField.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

void ContentSizeFitter::SetHorizontalFit(FitMode value) { SetChangedField(*this, _horizontalFit, value); }
void ContentSizeFitter::SetVerticalFit(FitMode value) { SetChangedField(*this, _verticalFit, value); }

void ContentSizeFitter::Apply(const Rect& parentRect) {
  if (_horizontalFit == FitMode::Unconstrained && _verticalFit == FitMode::Unconstrained) return;
  GameObject& self = GetGameObject();
  auto* rect = self.GetComponent<RectTransform>();
  if (rect == nullptr) return;
  Vector2 preferred;
  if (auto* group = self.GetComponent<LayoutGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    preferred = group->PreferredSize();
  } else {
    preferred = LayoutGroup::PreferredSizeOf(self);
  }
  Vector2 size = rect->SizeDelta();
  const Vector2 span = rect->AnchorMax() - rect->AnchorMin();
  // The anchors already give the object a share of the parent, so that share is taken off:
  // preferred 300, parent width 400 and anchors 0 to 0.5 give 300 - 200 = 100.
  if (_horizontalFit == FitMode::PreferredSize) size.x = preferred.x - parentRect.width * span.x;
  if (_verticalFit == FitMode::PreferredSize) size.y = preferred.y - parentRect.height * span.y;
  rect->SetSizeDelta(size);
}

}  // namespace Engine
