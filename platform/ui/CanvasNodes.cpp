#include "platform/ui/CanvasNodes.h"

#include <limits>

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EventData.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIScreen.h"

namespace Engine {
namespace {

// Main thread only, as the walks are.
std::uint64_t fullWalks = 0;
std::uint64_t partialWalks = 0;
std::uint64_t objectsWalked = 0;

constexpr std::uint32_t NoRecord = std::numeric_limits<std::uint32_t>::max();

bool SameMatrix(const Matrix2D& p, const Matrix2D& q) {
  return p.a == q.a && p.b == q.b && p.c == q.c && p.d == q.d && p.tx == q.tx && p.ty == q.ty;
}

bool SameGroup(const CanvasGroup::State& p, const CanvasGroup::State& q) {
  return p.alpha == q.alpha && p.interactable == q.interactable && p.blocksRaycasts == q.blocksRaycasts;
}

}  // namespace

std::uint64_t CanvasNodes::FullWalks() { return fullWalks; }
std::uint64_t CanvasNodes::PartialWalks() { return partialWalks; }
std::uint64_t CanvasNodes::ObjectsWalked() { return objectsWalked; }

// One walk over the tree, writing the new records. While the tree's shape matches the last
// walk's, records are rewritten where they lie (a kept subtree costs nothing); from the first
// difference on, the new list is built in the scratch list and kept subtrees are copied over.
struct NodeWalker {
  using Record = CanvasNodes::Record;
  using Inputs = CanvasNodes::Inputs;

  CanvasNodes& nodes;
  std::uint32_t oldSize;  // records of the last walk that may be matched (0: match nothing)
  UINodeVisitor visitor;
  void* context;
  bool inPlace = true;
  std::uint32_t untouched = 0;  // records from here on still hold the last walk
  std::uint32_t cursor = 0;     // where the next record goes
  std::uint64_t visited = 0;
  bool keptAny = false;

  const Record& Old(std::uint32_t index) const { return nodes._records[index]; }
  std::vector<Record>& Out() { return inPlace ? nodes._records : nodes._scratch; }

  static bool SameInputs(const Inputs& p, const Inputs& q) {
    return p.rect == q.rect && SameMatrix(p.toWorld, q.toWorld) && SameGroup(p.group, q.group) && p.clip == q.clip;
  }

  void LeavePlace() {
    nodes._scratch.assign(nodes._records.begin(), nodes._records.begin() + cursor);
    untouched = cursor;
    inPlace = false;
  }

  // The last walk's record of a child among its old parent's children, looked for from where
  // the previous sibling's record ended; NoRecord if it had none or it was overwritten.
  std::uint32_t Find(const GameObject& child, std::uint32_t parentOld, std::uint32_t parentOldEnd,
                     std::uint32_t expected) const {
    if (parentOld == NoRecord) return NoRecord;
    const std::uint64_t generation = child.HandleGeneration();
    auto matches = [&](std::uint32_t i) {
      const Record& r = Old(i);
      return r.node.object == &child && r.generation == generation;
    };
    std::uint32_t found = NoRecord;
    for (std::uint32_t i = expected; i < parentOldEnd && found == NoRecord; i = Old(i).end) {
      if (matches(i)) found = i;
    }
    for (std::uint32_t i = parentOld + 1; i < expected && found == NoRecord; i = Old(i).end) {
      if (matches(i)) found = i;
    }
    // Records before this point were rewritten by this walk (in place: before the cursor).
    return found != NoRecord && found >= (inPlace ? cursor : untouched) ? found : NoRecord;
  }

  static Matrix2D LocalMatrix(const GameObject& object) {
    const Vector3 position = object.LocalPosition();
    const Vector3 scale = object.LocalScale();
    return Matrix2D::Trs(Vector2{position.x, position.y}, object.LocalRotation(), Vector2{scale.x, scale.y});
  }

  // Lays one object out in full: its fitter, its anchored position, its rectangle and
  // transform, its group state, graphic and mask, and its layout group's children.
  static void Lay(GameObject& object, const Inputs& given, bool isRoot, UINode& node) {
    node.object = &object;
    node.clip = given.clip;
    node.rect = object.GetComponent<RectTransform>();
    if (isRoot) {
      node.localRect = node.rect != nullptr ? node.rect->ComputeRect(Rect{}) : Rect{};
      node.toWorld = given.toWorld;
    } else {
      if (node.rect != nullptr) {
        if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->IsActiveAndEnabled()) {
          fitter->Apply(given.rect);
        }
        node.rect->SyncLocalPosition(given.rect);
        node.localRect = node.rect->ComputeRect(given.rect);
      } else {
        node.localRect = given.rect;
      }
      node.toWorld = given.toWorld * LocalMatrix(object);
    }
    node.group = CanvasGroup::Combine(given.group, object.GetComponent<CanvasGroup>());
    if (auto* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
      node.graphic = graphic;
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
      node.mask = mask;
    }
    if (auto* layout = object.GetComponent<LayoutGroup>(); layout != nullptr && layout->IsActiveAndEnabled()) {
      layout->ApplyLayout(node.localRect);
    }
  }

  // Takes the last walk's records of a clean subtree as they are.
  void Keep(std::uint32_t oldIndex) {
    keptAny = true;
    const std::uint32_t oldEnd = Old(oldIndex).end;
    if (inPlace && oldIndex == cursor) {
      cursor = oldEnd;
      return;
    }
    if (inPlace) LeavePlace();
    auto& out = nodes._scratch;
    const auto shift = static_cast<std::int64_t>(cursor) - static_cast<std::int64_t>(oldIndex);
    for (std::uint32_t i = oldIndex; i < oldEnd; ++i) {
      Record& copy = out.emplace_back(Old(i));
      copy.end = static_cast<std::uint32_t>(copy.end + shift);
      copy.node.order = static_cast<int>(cursor++);
    }
  }

  void Visit(GameObject& object, const Inputs& given, std::uint32_t oldIndex, bool isRoot) {
    const std::uint32_t version = object.SubtreeVersion();
    const std::uint32_t moves = object.LocalTransformVersion();
    // Set when only the object's own transform or its parent's transform moved since the last
    // walk: its rectangle, components, groups and clip are as they were, only its transform
    // (and its children's) is worked out again.
    bool onlyMoved = false;
    if (oldIndex != NoRecord && !isRoot) {
      const Record& last = Old(oldIndex);
      if (last.version == version && SameInputs(last.given, given)) {
        Keep(oldIndex);
        return;
      }
      onlyMoved = version - moves == last.version - last.moves && last.given.rect == given.rect &&
                  SameGroup(last.given.group, given.group) && last.given.clip == given.clip;
    }
    ++visited;
    // Read before this object's record may be overwritten in place.
    const std::uint32_t oldEnd = oldIndex != NoRecord ? Old(oldIndex).end : 0;
    if (inPlace && cursor < oldSize && oldIndex != cursor) LeavePlace();

    const std::uint32_t self = cursor++;
    auto& out = Out();
    // A moved object starts from its last record (in place it already is that record).
    if (self == out.size()) {
      if (onlyMoved) {
        out.push_back(Old(oldIndex));
      } else {
        out.emplace_back();
      }
    } else if (onlyMoved && oldIndex != self) {
      out[self] = Old(oldIndex);
    }
    Record& record = out[self];
    UINode& node = record.node;
    if (onlyMoved) {
      if (node.rect != nullptr) node.rect->SyncLocalPosition(given.rect);
      node.toWorld = given.toWorld * LocalMatrix(object);
    } else {
      node = UINode{};
      Lay(object, given, isRoot, node);
    }
    node.order = static_cast<int>(self);
    record.given = given;
    record.generation = object.HandleGeneration();
    record.version = version;
    record.moves = moves;
    // Until its subtree is done the record keeps the old end, so sibling searches that read it
    // still step over the last walk's layout.
    record.end = oldIndex == self ? oldEnd : self + 1;
    if (visitor != nullptr) visitor(context, node);

    // The record may move once the children's records are added.
    Inputs children{node.localRect, node.toWorld, node.group, node.clip};
    if (node.mask != nullptr) {
      const PixelRect own = ScreenBounds(node.toWorld, node.localRect);
      children.clip = children.clip ? PixelRect::Intersect(*children.clip, own) : own;
    }
    std::uint32_t expected = oldIndex != NoRecord ? oldIndex + 1 : NoRecord;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      GameObject* child = object.GetChild(i);
      if (child == nullptr || !child->ActiveSelf()) continue;
      const std::uint32_t match = Find(*child, oldIndex, oldEnd, expected);
      if (match == NoRecord) {
        Visit(*child, children, match, false);
        continue;
      }
      // Read before the child's visit may overwrite its record.
      const Record& last = Old(match);
      expected = last.end;
      // Most children are clean: kept here, without the cost of a visit's frame.
      if (last.version == child->SubtreeVersion() && SameInputs(last.given, children)) {
        Keep(match);
      } else {
        Visit(*child, children, match, false);
      }
    }
    Out()[self].end = cursor;
  }
};

bool CanvasNodes::IsCurrent(const Canvas& canvas) const {
  return _valid && canvas.GetGameObject().SubtreeVersion() == _version && UIScreen::Size() == _screen &&
         canvas.ScaleFactor() == _scale;
}

void CanvasNodes::Run(Canvas& canvas, bool keep, UINodeVisitor visitor, void* context) {
  GameObject& root = canvas.GetGameObject();
  const Vector2 screen = UIScreen::Size();
  const float scale = canvas.ScaleFactor();
  // Clips are screen pixels and every transform starts from the scale: nothing kept holds then.
  keep = keep && _valid && screen == _screen && scale == _scale;
  // Before the walk: writes the walk makes itself leave the canvas due for another.
  _version = root.SubtreeVersion();
  canvas.UpdateRoot();

  const bool rootKnown = keep && !_records.empty() && _records.front().node.object == &root &&
                         _records.front().generation == root.HandleGeneration();
  NodeWalker walker{*this, keep ? static_cast<std::uint32_t>(_records.size()) : 0u, visitor, context};
  Inputs given;
  given.toWorld = Matrix2D::Trs(Vector2{}, 0.f, Vector2{scale, scale});
  walker.Visit(root, given, rootKnown ? 0u : NoRecord, true);
  if (walker.inPlace) {
    _records.resize(walker.cursor);
  } else {
    _records.swap(_scratch);
    _scratch.clear();
  }
  _valid = true;
  _screen = screen;
  _scale = scale;
  _targetsStale = true;
  objectsWalked += walker.visited;
  ++(walker.keptAny ? partialWalks : fullWalks);
}

void CanvasNodes::Refresh(Canvas& canvas) {
  if (IsCurrent(canvas)) return;
  Run(canvas, true, nullptr, nullptr);
}

void CanvasNodes::Walk(Canvas& canvas, UINodeVisitor visitor, void* context) { Run(canvas, false, visitor, context); }

void CanvasNodes::RebuildTargets() {
  _targets.clear();
  for (const Record& record : _records) {
    const UINode& node = record.node;
    Graphic* graphic = node.graphic;
    if (graphic == nullptr || !graphic->RaycastTarget() || !node.group.blocksRaycasts) continue;
    const auto inverse = node.toWorld.Inverse();
    if (!inverse) continue;
    _targets.push_back(Target{*inverse, node.localRect, node.clip, graphic, node.object, node.order});
  }
  _targetsStale = false;
}

void CanvasNodes::Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Refresh(canvas);
  if (_targetsStale) RebuildTargets();
  const Vector2 world = Camera::ScreenToWorld(screenPoint);
  for (auto it = _targets.rbegin(); it != _targets.rend(); ++it) {
    const Target& target = *it;
    if (target.clip) {
      const PixelRect& clip = *target.clip;
      if (screenPoint.x < static_cast<float>(clip.x) || screenPoint.y < static_cast<float>(clip.y) ||
          screenPoint.x > static_cast<float>(clip.x + clip.width) || screenPoint.y > static_cast<float>(clip.y + clip.height)) {
        continue;
      }
    }
    const Vector2 local = target.toLocal.Apply(world);
    if (!target.localRect.Contains(local) || !target.graphic->IsRaycastLocationValid(local, target.localRect)) continue;
    results.push_back(RaycastResult{target.object, target.graphic, &canvas, screenPoint, target.order});
  }
}

}  // namespace Engine
