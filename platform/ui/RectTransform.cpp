#include "platform/ui/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ChangedField.h"
#include "platform/engine/GameObject.h"

namespace Engine {

void RectTransform::SetAnchorMin(Vector2 value) { SetRectField(_anchorMin, value); }
void RectTransform::SetAnchorMax(Vector2 value) { SetRectField(_anchorMax, value); }
void RectTransform::SetPivot(Vector2 value) { SetRectField(_pivot, value); }
void RectTransform::SetSizeDelta(Vector2 value) { SetRectField(_sizeDelta, value); }

void RectTransform::SetRectField(Vector2& field, Vector2 value) {
  if (field == value) return;
  field = value;
  GetGameObject().MarkChanged();
  // Only objects below this one take their parent's rectangle from it; a leaf (a label fitted
  // to its text) changes nobody's answer.
  if (GetGameObject().ChildCount() == 0) return;
  if (Canvas* root = Canvas::RootCanvasOf(GetGameObject())) root->RectsChanged();
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return Vector2{parentRect.x + parentRect.width * (_anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x),
                 parentRect.y + parentRect.height * (_anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y)};
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  const float width = parentRect.width * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
  const float height = parentRect.height * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
  return Rect{-_pivot.x * width, -_pivot.y * height, width, height};
}

namespace {

// The rectangles above an object, nearest first, gathered in one walk up (tweens ask for the
// parent's rectangle every step; asking each ancestor in turn would walk the chain once per level).
struct RectChain {
  // Main thread only, so one reused list serves every query without allocating.
  static std::vector<const RectTransform*>& Rects() {
    static std::vector<const RectTransform*> rects;
    return rects;
  }
  const Canvas* root = nullptr;  // the root canvas (the top-most one), if any
  const GameObject* rootObject = nullptr;
};

RectChain GatherAbove(const GameObject& object) {
  RectChain chain;
  auto& rects = RectChain::Rects();
  rects.clear();
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (o != &object) {
      if (const auto* rect = o->GetComponent<RectTransform>()) rects.push_back(rect);
    }
    if (const auto* canvas = o->GetComponent<Canvas>()) {
      chain.root = canvas;
      chain.rootObject = o;
    }
  }
  return chain;
}

// The root canvas of the object's tree (the top-most canvas on it or above), or nulls.
std::pair<const Canvas*, const GameObject*> RootCanvasOf(const GameObject& object) {
  std::pair<const Canvas*, const GameObject*> root{nullptr, nullptr};
  for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
    if (const auto* canvas = o->GetComponent<Canvas>()) root = {canvas, o};
  }
  return root;
}

Rect CanvasRect(const Canvas& canvas) {
  // A root canvas is as large as the screen even before its first frame set its size delta.
  const Vector2 size = canvas.Size();
  return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

// The rectangle of the nearest rectangle above, worked out from the top of the chain down; plain
// objects in between (layer nodes without a rectangle) pass their parent's rectangle on, as the
// canvas walk does.
Rect NearestRectAbove(const RectChain& chain) {
  Rect rect{};
  const auto& rects = RectChain::Rects();
  for (auto it = rects.rbegin(); it != rects.rend(); ++it) {
    const RectTransform& at = **it;
    rect = &at.GetGameObject() == chain.rootObject ? CanvasRect(*chain.root) : at.ComputeRect(rect);
  }
  return rect;
}

}  // namespace

Rect RectTransform::ParentRect() const {
  ParentRectCache& cache = _parentRectCache;
  if (cache.valid && cache.structure == GameObject::StructureGeneration() && cache.root->RectGeneration() == cache.rects &&
      cache.root->Size() == cache.rootSize) {
    return cache.rect;
  }
  const RectChain chain = GatherAbove(GetGameObject());
  const Rect rect = &GetGameObject() == chain.rootObject ? Rect{} : NearestRectAbove(chain);
  // Without a root canvas nothing counts the rectangles above, so nothing is kept.
  cache = chain.root != nullptr ? ParentRectCache{rect, chain.root, chain.root->Size(), GameObject::StructureGeneration(),
                                                  chain.root->RectGeneration(), true}
                                : ParentRectCache{};
  return rect;
}

Rect RectTransform::GetRect() const {
  const auto [root, rootObject] = RootCanvasOf(GetGameObject());
  if (&GetGameObject() == rootObject) return CanvasRect(*root);
  return ComputeRect(ParentRect());
}

Vector2 RectTransform::Size() const {
  const Rect rect = GetRect();
  return Vector2{rect.width, rect.height};
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  SetSizeDelta(Vector2{size.x - parent.width * (_anchorMax.x - _anchorMin.x), size.y - parent.height * (_anchorMax.y - _anchorMin.y)});
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vector2 current = Size();
  SetSize(axis == 0 ? Vector2{size, current.y} : Vector2{current.x, size});
}

bool RectTransform::MovedElsewhere() const {
  if (!_hasWritten) return false;
  const Vector3 local = GetGameObject().LocalPosition();
  return local.x != _written.x || local.y != _written.y;
}

Vector2 RectTransform::AnchoredPosition() const {
  // Moved by other code (a tween, a reparent): read it against the parent as it is now.
  return MovedElsewhere() ? AnchoredPositionIn(ParentRect()) : _anchoredPosition;
}

Vector2 RectTransform::AnchoredPositionIn(const Rect& parentRect) const {
  if (!MovedElsewhere()) return _anchoredPosition;
  const Vector3 local = GetGameObject().LocalPosition();
  const Vector2 reference = AnchorReference(parentRect);
  return Vector2{local.x - reference.x, local.y - reference.y};
}

// One axis at a time (the rising texts' tweens): the parent's rectangle asked for once.
void RectTransform::SetAnchoredPositionX(float x) {
  const Rect parent = ParentRect();
  SetAnchoredPosition(Vector2{x, AnchoredPositionIn(parent).y}, parent);
}

void RectTransform::SetAnchoredPositionY(float y) {
  const Rect parent = ParentRect();
  SetAnchoredPosition(Vector2{AnchoredPositionIn(parent).x, y}, parent);
}

void RectTransform::WriteLocal(Vector2 reference) {
  const GameObject& self = GetGameObject();
  Vector3 local = self.LocalPosition();
  const Vector2 target{reference.x + _anchoredPosition.x, reference.y + _anchoredPosition.y};
  if (local.x != target.x || local.y != target.y) {
    local.x = target.x;
    local.y = target.y;
    GetGameObject().SetLocalPosition(local);
  }
  _written = target;
  _hasWritten = true;
}

void RectTransform::SetAnchoredPosition(Vector2 position) { SetAnchoredPosition(position, ParentRect()); }

void RectTransform::SetAnchoredPosition(Vector2 position, const Rect& parentRect) {
  SetChangedField(*this, _anchoredPosition, position);
  WriteLocal(AnchorReference(parentRect));
}

void RectTransform::SyncLocalPosition(const Rect& parentRect) {
  if (!_hasWritten) {
    // First sight of an object placed by its local position (a scene file that gave one):
    // keep where it is as long as nothing set an anchored position.
    const Vector3 local = GetGameObject().LocalPosition();
    const Vector2 reference = AnchorReference(parentRect);
    if (_anchoredPosition.x == 0.f && _anchoredPosition.y == 0.f && (local.x != 0.f || local.y != 0.f)) {
      _anchoredPosition = Vector2{local.x - reference.x, local.y - reference.y};
    }
  } else if (MovedElsewhere()) {
    const Vector3 local = GetGameObject().LocalPosition();
    const Vector2 reference = AnchorReference(parentRect);
    _anchoredPosition = Vector2{local.x - reference.x, local.y - reference.y};
  }
  WriteLocal(AnchorReference(parentRect));
}

Matrix2D RectTransform::LocalMatrix() const {
  const GameObject& self = GetGameObject();
  const Vector3 position = self.LocalPosition();
  const Vector3 scale = self.LocalScale();
  return Matrix2D::Trs(Vector2{position.x, position.y}, self.LocalRotation(), Vector2{scale.x, scale.y});
}

Matrix2D RectTransform::LocalToWorld() const {
  // The root canvas first, in one walk up, instead of asking at every level whether it is the one.
  const auto [root, rootObject] = RootCanvasOf(GetGameObject());
  Matrix2D matrix;
  const GameObject* object = &GetGameObject();
  while (object) {
    if (object == rootObject) {
      const float scale = root->ScaleFactor();
      return Matrix2D::Trs(Vector2{}, 0.f, Vector2{scale, scale}) * matrix;
    }
    const Vector3 position = object->LocalPosition();
    const Vector3 scale = object->LocalScale();
    matrix = Matrix2D::Trs(Vector2{position.x, position.y}, object->LocalRotation(), Vector2{scale.x, scale.y}) * matrix;
    object = object->Parent();
  }
  return matrix;
}

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  const Rect rect = GetRect();
  const Matrix2D world = LocalToWorld();
  return {world.Apply(Vector2{rect.x, rect.y}), world.Apply(Vector2{rect.x, rect.y + rect.height}),
          world.Apply(Vector2{rect.x + rect.width, rect.y + rect.height}), world.Apply(Vector2{rect.x + rect.width, rect.y})};
}

Vector2 RectTransform::ScreenCenter() const {
  const Rect rect = GetRect();
  const Vector2 world = LocalToWorld().Apply(Vector2{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f});
  return Camera::WorldToScreen(world);
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, const Camera* camera, Vector2& localPoint) const {
  const Vector2 world = camera ? camera->ScreenToWorldPoint(screenPoint) : Camera::ScreenToWorld(screenPoint);
  const auto inverse = LocalToWorld().Inverse();
  if (!inverse) return false;
  localPoint = inverse->Apply(world);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Camera* camera) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, camera, local)) return false;
  const Rect rect = GetRect();
  return local.x >= rect.x && local.x <= rect.x + rect.width && local.y >= rect.y && local.y <= rect.y + rect.height;
}

}  // namespace Engine
