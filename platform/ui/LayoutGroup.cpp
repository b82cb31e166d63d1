/*
 * Measures children and places them along a main axis (down for vertical groups, across for
 * horizontal ones) and a cross axis. PreferredSize and PreferredSizeOf call each other to measure
 * nested groups from the inside out, while ApplyLayout moves only the direct children. ApplyLayout
 * first collects the sizes, then shares out the free space, and only then writes rectangles,
 * because the free space depends on the whole run.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/ui/ChangedField.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

// Checks the child's own active flag, not its parents'. A disabled LayoutElement is treated as
// absent, so its ignore flag has no effect.
bool TakesPart(const GameObject& child) {
  if (!child.ActiveSelf() || child.GetComponent<RectTransform>() == nullptr) return false;
  const auto* element = child.GetComponent<LayoutElement>();
  return element == nullptr || !element->IsActiveAndEnabled() || !element->IgnoreLayout();
}

// 0 start, 0.5 middle, 1 end of the free space, for each axis (y counted downwards).
Vector2 AlignmentFraction(TextAnchor anchor) {
  // Relies on the anchors being numbered row by row, three to a row: index 5 gives x = 2 * 0.5 = 1
  // and y = 1 * 0.5 = 0.5, the right end of the middle row.
  const int index = static_cast<int>(anchor);
  return Vector2{static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f};
}

}  // namespace

void LayoutGroup::SetPadding(RectOffset value) { SetChangedField(*this, _padding, value); }
void LayoutGroup::SetSpacing(float value) { SetChangedField(*this, _spacing, value); }
void LayoutGroup::SetChildAlignment(TextAnchor value) { SetChangedField(*this, _childAlignment, value); }
void LayoutGroup::SetChildControlWidth(bool value) { SetChangedField(*this, _childControlWidth, value); }
void LayoutGroup::SetChildControlHeight(bool value) { SetChangedField(*this, _childControlHeight, value); }
void LayoutGroup::SetChildForceExpandWidth(bool value) { SetChangedField(*this, _childForceExpandWidth, value); }
void LayoutGroup::SetChildForceExpandHeight(bool value) { SetChangedField(*this, _childForceExpandHeight, value); }

// The first source that applies wins: group, text, then picture. A LayoutElement then overrides
// each axis on its own, and zero counts as set. A 200x100 texture with uv width 0.5 wants 100x100;
// with a preferred width of 80 and the height unset, it wants 80x100.
Vector2 LayoutGroup::PreferredSizeOf(GameObject& child) {
  // Nothing to show means no wish for room (feeding back the current size would let
  // expanded children keep growing).
  Vector2 size{};
  if (auto* group = child.GetComponent<LayoutGroup>(); group != nullptr && group->IsActiveAndEnabled()) {
    size = group->PreferredSize();
  } else if (auto* text = child.GetComponent<Text>(); text != nullptr && text->IsActiveAndEnabled()) {
    size = text->PreferredSize();
  } else if (auto* image = child.GetComponent<Image>(); image != nullptr && image->Sprite()) {
    const Rect uv = image->UvRect();
    size = Vector2{static_cast<float>(image->Sprite()->Width()) * uv.width,
                   static_cast<float>(image->Sprite()->Height()) * uv.height};
  }
  if (const auto* element = child.GetComponent<LayoutElement>(); element != nullptr && element->IsActiveAndEnabled()) {
    if (element->PreferredWidth() >= 0.f) size.x = element->PreferredWidth();
    if (element->PreferredHeight() >= 0.f) size.y = element->PreferredHeight();
  }
  return size;
}

// Main sizes add up, while the cross size is the largest child's. A column of heights 20, 30 and
// 40 with spacing 5 and padding 10 above and below needs 90 + 10 + 20 = 120. Without children only
// the padding remains.
Vector2 LayoutGroup::PreferredSize() {
  const bool vertical = IsVertical();
  float main = 0.f, cross = 0.f;
  int count = 0;
  for (GameObject* child : GetGameObject().Children()) {
    if (!TakesPart(*child)) continue;
    auto* rect = child->GetComponent<RectTransform>();
    const Vector2 preferred = PreferredSizeOf(*child);
    const Vector2 current = rect->Size();
    // An axis the group does not control keeps the child's current size, since ApplyLayout will
    // not change it either.
    const float w = _childControlWidth ? preferred.x : current.x;
    const float h = _childControlHeight ? preferred.y : current.y;
    main += vertical ? h : w;
    cross = std::max(cross, vertical ? w : h);
    ++count;
  }
  if (count > 1) main += _spacing * static_cast<float>(count - 1);
  const float padMain = vertical ? _padding.top + _padding.bottom : _padding.left + _padding.right;
  const float padCross = vertical ? _padding.left + _padding.right : _padding.top + _padding.bottom;
  return vertical ? Vector2{cross + padCross, main + padMain} : Vector2{main + padMain, cross + padCross};
}

void LayoutGroup::ApplyLayout(const Rect& rect) {
  const bool vertical = IsVertical();
  struct Item {
    RectTransform* rect;
    float main;
    float cross;
  };
  // Reused between frames so a steady layout allocates nothing (main thread only).
  static std::vector<Item> items;
  // The list still holds pointers from the previous call, possibly of another group, so it must be
  // emptied before use.
  items.clear();
  const float availableMain = vertical ? rect.height - _padding.top - _padding.bottom : rect.width - _padding.left - _padding.right;
  const float availableCross = vertical ? rect.width - _padding.left - _padding.right : rect.height - _padding.top - _padding.bottom;
  const bool controlMain = vertical ? _childControlHeight : _childControlWidth;
  const bool controlCross = vertical ? _childControlWidth : _childControlHeight;
  const bool expandMain = vertical ? _childForceExpandHeight : _childForceExpandWidth;
  const bool expandCross = vertical ? _childForceExpandWidth : _childForceExpandHeight;

  float total = 0.f;
  for (GameObject* child : GetGameObject().Children()) {
    if (!TakesPart(*child)) continue;
    auto* childRect = child->GetComponent<RectTransform>();
    const Vector2 current = childRect->Size();
    // Measuring can recurse through nested groups, so it is skipped when neither axis is
    // controlled.
    const Vector2 preferred = (controlMain || controlCross) ? PreferredSizeOf(*child) : current;
    float main = vertical ? current.y : current.x;
    float cross = vertical ? current.x : current.y;
    if (controlMain) main = vertical ? preferred.y : preferred.x;
    // A controlled cross size fills the space or is capped to it; main sizes have no such cap.
    if (controlCross) cross = expandCross ? availableCross : std::min(vertical ? preferred.x : preferred.y, availableCross);
    items.push_back(Item{childRect, main, cross});
    total += main;
  }
  if (items.empty()) return;
  total += _spacing * static_cast<float>(items.size() - 1);

  // Clamped at zero, so a run longer than the space starts at the padding and runs past the far
  // end.
  const float free = std::max(0.f, availableMain - total);
  float cellExtra = 0.f;
  if (expandMain && free > 0.f) {
    // With 320 available and three children of 50 spaced by 10, the total is 170, free is 150 and
    // each share is 50. Controlled children grow to 100; others stay at 50 inside cells of 100.
    const float share = free / static_cast<float>(items.size());
    if (controlMain) {
      for (auto& item : items) item.main += share;
    } else {
      cellExtra = share;
    }
  }
  const Vector2 align = AlignmentFraction(_childAlignment);
  const float alignMain = vertical ? align.y : align.x;
  const float alignCross = vertical ? align.x : align.y;
  // Expansion has already used up the free space, so the run then starts at the padding. Otherwise
  // 150 free with middle alignment shifts it by 75.
  float cursor = (vertical ? _padding.top : _padding.left) + ((expandMain && free > 0.f) ? 0.f : free * alignMain);

  for (const auto& item : items) {
    RectTransform& child = *item.rect;
    const float cell = item.main + cellExtra;
    // Aligns the child within its cell: 50 in a cell of 100 moves by 25 when centred, and by
    // nothing when the child fills the cell.
    const float mainOffset = cursor + (cell - item.main) * alignMain;
    // An uncontrolled child may be larger than the space, making the difference negative: 140 in
    // 100, centred, starts 20 before the padding edge.
    const float crossOffset = (vertical ? _padding.left : _padding.top) + (availableCross - item.cross) * alignCross;
    const float x = vertical ? crossOffset : mainOffset;  // from the left edge
    const float y = vertical ? mainOffset : crossOffset;  // from the top edge, downwards
    const float w = vertical ? item.cross : item.main;
    const float h = vertical ? item.main : item.cross;
    // Both anchors share one point, so the size delta set next is the child's full size.
    child.SetAnchorMin(Vector2{0.f, 1.f});
    child.SetAnchorMax(Vector2{0.f, 1.f});
    child.SetSizeDelta(Vector2{w, h});
    const Vector2 pivot = child.Pivot();
    // The position is that of the pivot, with y pointing up from the top edge. For x 10, y 20,
    // size 100x40 and a centred pivot, it is (10 + 50, -20 - 20) = (60, -40).
    child.SetAnchoredPosition(Vector2{x + pivot.x * w, -y - (1.f - pivot.y) * h}, rect);
    cursor += cell + _spacing;
  }
}

}  // namespace Engine
