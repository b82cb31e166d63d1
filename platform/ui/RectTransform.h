// The rectangle of a UI object inside its parent's rectangle: anchors (fractions of the parent),
// pivot (fraction of its own rectangle), anchored position (pivot relative to the anchors) and
// size delta (size beyond the anchors' span), in reference-canvas units; rotation and scale are
// the object's own transform. The anchored position is kept here and written into the object's
// local position whenever it or the parent's rectangle changes; a local position moved by other
// code (a position tween, a reparent) is read back, against the parent as it is now, as the new
// anchored position. Setters bump the object's subtree version only when a value really changes,
// so walks that kept their layout know when to redo it. World space is screen pixels with y up
// and the origin at the screen's centre (see Camera). Main thread only.
#pragma once

#include <array>
#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/Matrix2D.h"

namespace Engine {

class Camera;
class Canvas;

class RectTransform : public Component {
 public:
  // Layout inputs: a setter tells the object's walks only when the value really changes.
  Vector2 AnchorMin() const { return _anchorMin; }
  void SetAnchorMin(Vector2 value);
  Vector2 AnchorMax() const { return _anchorMax; }
  void SetAnchorMax(Vector2 value);
  Vector2 Pivot() const { return _pivot; }
  void SetPivot(Vector2 value);
  Vector2 SizeDelta() const { return _sizeDelta; }
  void SetSizeDelta(Vector2 value);

  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(Vector2 position);
  // The same when the caller already knows the parent's rectangle.
  void SetAnchoredPosition(Vector2 position, const Rect& parentRect);
  void SetAnchoredPositionX(float x);
  void SetAnchoredPositionY(float y);

  // Own rectangle in local space (origin at the pivot), from the parent's current rectangle.
  Rect GetRect() const;
  Rect ComputeRect(const Rect& parentRect) const;
  Vector2 Size() const;
  // Changes the size delta so the rectangle gets this size with the current anchors.
  void SetSize(Vector2 size);
  void SetSizeWithCurrentAnchors(int axis, float size);
  // The parent's rectangle in the parent's local space (the canvas size for a canvas root).
  Rect ParentRect() const;

  Matrix2D LocalMatrix() const;
  // Up to and including the root canvas (whose scale maps canvas units to pixels).
  Matrix2D LocalToWorld() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  std::array<Vector2, 4> GetWorldCorners() const;
  // The rectangle's centre as a screen point (pixels, origin top left).
  Vector2 ScreenCenter() const;

  // Makes the local position follow the anchored position for this parent rectangle; the canvas
  // walk calls it top-down every frame before drawing and hit testing.
  void SyncLocalPosition(const Rect& parentRect);

  // Screen point (pixels, origin top left) to a point in this rectangle's local space; false
  // when the object's transform collapses (zero scale). camera may be null (overlay canvas).
  bool ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const;
  bool ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const;

 private:
  Vector2 AnchorReference(const Rect& parentRect) const;
  void WriteLocal(Vector2 reference);
  bool MovedElsewhere() const;
  Vector2 AnchoredPositionIn(const Rect& parentRect) const;
  void SetRectField(Vector2& field, Vector2 value);

  Vector2 _anchorMin{0.5f, 0.5f};
  Vector2 _anchorMax{0.5f, 0.5f};
  Vector2 _pivot{0.5f, 0.5f};
  Vector2 _sizeDelta{100.f, 100.f};
  Vector2 _anchoredPosition{};
  Vector2 _written{};    // the local x, y this component last wrote
  bool _hasWritten = false;
  // The last ParentRect answer and what it was worked out from: tweens and animators ask for it
  // every step, and it only changes with the hierarchy, the rectangles of the objects above
  // (their root canvas counts those changes) or the root canvas's size.
  struct ParentRectCache {
    Rect rect{};
    const Canvas* root = nullptr;
    Vector2 rootSize{};
    std::uint64_t structure = 0;
    std::uint64_t rects = 0;
    bool valid = false;
  };
  mutable ParentRectCache _parentRectCache;
};

}  // namespace Engine
