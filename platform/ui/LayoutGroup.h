// Places the active children of an object in a row (HorizontalLayoutGroup) or a column
// (VerticalLayoutGroup), in sibling order, inside the padding, with spacing between them and the
// whole run aligned by childAlignment. With childControlWidth/Height the group also sets the
// children's sizes to their preferred sizes; childForceExpand spreads the free space over the
// children (their sizes when controlled, else their cells). Children are anchored to the
// top-left corner. The canvas walk applies the layout every frame before drawing and hit
// testing, so changes show the same frame. Units are canvas units. Main thread only.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Text.h"

namespace Engine {

class GameObject;
class RectTransform;

struct RectOffset {
  float left = 0.f;
  float right = 0.f;
  float top = 0.f;
  float bottom = 0.f;
  friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

class LayoutGroup : public Component {
 public:
  // Layout inputs: a setter tells the object's walks only when the value really changes.
  RectOffset Padding() const { return _padding; }
  void SetPadding(RectOffset value);
  float Spacing() const { return _spacing; }
  void SetSpacing(float value);
  TextAnchor ChildAlignment() const { return _childAlignment; }
  void SetChildAlignment(TextAnchor value);
  bool ChildControlWidth() const { return _childControlWidth; }
  void SetChildControlWidth(bool value);
  bool ChildControlHeight() const { return _childControlHeight; }
  void SetChildControlHeight(bool value);
  bool ChildForceExpandWidth() const { return _childForceExpandWidth; }
  void SetChildForceExpandWidth(bool value);
  bool ChildForceExpandHeight() const { return _childForceExpandHeight; }
  void SetChildForceExpandHeight(bool value);

  // Positions (and sizes) the children inside `rect`, the object's own local rectangle.
  void ApplyLayout(const Rect& rect);
  // The size the group needs for its children at their preferred sizes.
  Vector2 PreferredSize();

  // A child's preferred size: its LayoutElement, else its own layout group or text, else its
  // picture's size, else zero.
  static Vector2 PreferredSizeOf(GameObject& child);

 protected:
  virtual bool IsVertical() const = 0;

 private:
  RectOffset _padding;
  float _spacing = 0.f;
  TextAnchor _childAlignment = TextAnchor::UpperLeft;
  bool _childControlWidth = false;
  bool _childControlHeight = false;
  bool _childForceExpandWidth = false;
  bool _childForceExpandHeight = false;
};

class HorizontalLayoutGroup : public LayoutGroup {
 protected:
  bool IsVertical() const override { return false; }
};

class VerticalLayoutGroup : public LayoutGroup {
 protected:
  bool IsVertical() const override { return true; }
};

}  // namespace Engine
