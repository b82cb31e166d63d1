// What one root canvas's last walk worked out, object by object in draw order, kept so the next
// walk re-walks only what changed and raycasts are answered without a walk. An object is
// walked again when its subtree version (GameObject::SubtreeVersion) moved since the start of
// its last visit, or when what its parent hands it (rectangle, transform, canvas-group state,
// clip) differs; everything below a clean object with unchanged inputs is kept as it was. The
// walk after a change of the screen size or the canvas scale keeps nothing. Each visit records
// the object's version before it lays the object out, so a walk whose own writes (anchored
// positions, fitters, layout groups) changed something is walked again next time. An object
// whose only change is its own transform (or its parent's) keeps its rectangle and components
// and has just its transform worked out again (GameObject::LocalTransformVersion).
// Main thread only; allocates nothing once its lists have grown to the canvas's size.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/CanvasWalk.h"

namespace Engine {

class Canvas;
struct RaycastResult;

class CanvasNodes {
 public:
  // Lays the canvas out, re-walking only objects that changed or whose parent's placement did;
  // nothing at all when the canvas, the screen and the scale are as at the last walk.
  void Refresh(Canvas& canvas);
  // A full walk (drawing): every active object is laid out and handed to the visitor.
  void Walk(Canvas& canvas, UINodeVisitor visitor, void* context);
  // Appends the raycast targets under the screen point, top-most first, refreshing first if
  // anything changed since the last walk.
  void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& results);

  // The last walk's objects in draw order (index = UINode::order), for tools and tests; the
  // pointers hold until the tree next changes. A canvas group's alpha, which only drawing reads
  // (draw walks are full walks), is as of the object's last visit.
  std::size_t Count() const { return _records.size(); }
  const UINode& Node(std::size_t index) const { return _records[index].node; }

  // Process-wide tallies: walks that visited every active object, walks that kept part of the
  // canvas, and objects visited (laid out) by either.
  static std::uint64_t FullWalks();
  static std::uint64_t PartialWalks();
  static std::uint64_t ObjectsWalked();

 private:
  friend struct NodeWalker;
  // What a parent hands each child: the child's result depends on nothing else outside its
  // own subtree.
  struct Inputs {
    Rect rect{};
    Matrix2D toWorld{};
    CanvasGroup::State group{};
    std::optional<PixelRect> clip;
  };
  struct Record {
    UINode node;
    Inputs given;
    std::uint64_t generation = 0;  // the object's handle generation: a reused address is not a match
    std::uint32_t version = 0;     // the object's subtree version at the start of its visit
    std::uint32_t moves = 0;       // and its local transform version
    std::uint32_t end = 0;         // one past the last record of its subtree
  };
  struct Target {
    Matrix2D toLocal;
    Rect localRect;
    std::optional<PixelRect> clip;
    Graphic* graphic;
    GameObject* object;
    int order;
  };
  bool IsCurrent(const Canvas& canvas) const;
  void Run(Canvas& canvas, bool keep, UINodeVisitor visitor, void* context);
  void RebuildTargets();

  std::vector<Record> _records;
  std::vector<Record> _scratch;  // the next list while the structure differs from the last
  std::vector<Target> _targets;  // raycast targets in draw order
  bool _targetsStale = true;
  bool _valid = false;
  std::uint32_t _version = 0;  // the root's version before the last walk
  Vector2 _screen{};
  float _scale = 0.f;
};

}  // namespace Engine
