// Walks a root canvas's tree in draw order (depth first, siblings in order), skipping inactive
// subtrees, and hands each object's computed UI state to a visitor: its rectangle, its
// local-to-world transform, the combined canvas-group state and the clip rectangle of the masks
// above it. On the way it brings the root to the screen size, applies content size fitters and
// layout groups, and makes local positions follow anchored positions, so drawing and hit testing
// always see the same placement. The canvas keeps what a walk worked out (CanvasNodes.h), so a
// layout-only refresh re-walks only what changed. Main thread only; allocates nothing in a
// steady frame.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/DrawList.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Matrix2D.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class RectMask;

struct UINode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;  // null for an object without one (it spans its parent)
  Graphic* graphic = nullptr;     // the enabled graphic on the object, if any
  const RectMask* mask = nullptr;
  Rect localRect{};
  Matrix2D toWorld{};
  CanvasGroup::State group{};
  // Screen-pixel clip of the enclosing masks (this object's own mask not included).
  std::optional<PixelRect> clip;
  int order = 0;  // draw position within the canvas
};

using UINodeVisitor = void (*)(void* context, const UINode& node);

// A full walk: every active object is laid out and handed to the visitor.
void WalkCanvas(Canvas& canvas, UINodeVisitor visitor, void* context);

template <class F>
void WalkCanvas(Canvas& canvas, F&& visit) {
  WalkCanvas(canvas, [](void* context, const UINode& node) { (*static_cast<F*>(context))(node); },
             const_cast<void*>(static_cast<const void*>(&visit)));
}

// Lays the canvas out as a full walk would, re-walking only objects that changed (or whose
// parent's placement did) since the last walk, and nothing when nothing did.
void RefreshCanvas(Canvas& canvas);

// How many full canvas walks (every active object visited: drawing, or laying out or hit
// testing a canvas with nothing kept) have been made in this process, so a benchmark can tell
// how often a frame walks its canvases; walks that kept part of a canvas; objects laid out by
// either kind.
std::uint64_t CanvasWalkCount();
std::uint64_t CanvasPartialWalkCount();
std::uint64_t CanvasObjectWalkCount();

// The screen-pixel bounding box of a local rectangle placed by a transform.
PixelRect ScreenBounds(const Matrix2D& toWorld, const Rect& rect);

}  // namespace Engine
