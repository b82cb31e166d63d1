/*
 * Keeps the world's screen insets and, on each LateUpdate, resizes and shifts a rectangle by the
 * difference from what was last applied.
 */
#include "platform/ui/SafeArea.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace Engine {

namespace {

float Clean(float value) { return std::isfinite(value) && value > 0.f ? value : 0.f; }

}  // namespace

ScreenInsets SafeArea::Insets() { return World::Current().Service<SafeArea>().insets; }

void SafeArea::SetInsets(ScreenInsets insets) {
  World::Current().Service<SafeArea>().insets = ScreenInsets{Clean(insets.top), Clean(insets.bottom)};
}

void SafeAreaInset::LateUpdate() { Apply(SafeArea::Insets()); }

void SafeAreaInset::OnDisable() { Apply(ScreenInsets{}); }

void SafeAreaInset::Apply(ScreenInsets insets) {
  if (insets == _applied) return;
  auto* rect = GetGameObject().GetComponent<RectTransform>();
  // _applied stays unchanged here, so the whole change is tried again on the next call.
  if (rect == nullptr) return;
  const float top = insets.top - _applied.top;
  const float bottom = insets.bottom - _applied.bottom;
  // With pivot y 0.5 and a new bottom inset of 100, the height drops by 100 and y rises by 50, so
  // only the bottom edge moves.
  rect->SetSizeDelta(rect->SizeDelta() - Vector2{0.f, top + bottom});
  // The pivot stays at the same fraction of the smaller rectangle.
  rect->SetAnchoredPositionY(rect->AnchoredPosition().y + bottom * (1.f - rect->Pivot().y) - top * rect->Pivot().y);
  _applied = insets;
}

}  // namespace Engine
