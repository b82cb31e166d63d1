#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/engine/GameObject.h"

namespace Engine {

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  return Vector2{parentRect.x + parentRect.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
                 parentRect.y + parentRect.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Rect RectTransform::ComputeRect(const Rect& parentRect) const {
  const float width = parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
  const float height = parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
  return Rect{-pivot.x * width, -pivot.y * height, width, height};
}

Rect RectTransform::ParentRect() const {
  const GameObject& self = GetGameObject();
  if (Canvas::IsRootCanvasObject(self)) return Rect{};
  // Plain objects in between (layer nodes without a rectangle) pass their parent's rectangle on,
  // as the canvas walk does.
  for (const GameObject* parent = self.Parent(); parent != nullptr; parent = parent->Parent()) {
    if (const auto* parentRect = parent->GetComponent<RectTransform>()) return parentRect->GetRect();
  }
  return Rect{};
}

Rect RectTransform::GetRect() const {
  // A root canvas is as large as the screen even before its first frame set its size delta.
  if (const auto* canvas = GetGameObject().GetComponent<Canvas>(); canvas != nullptr && canvas->IsRootCanvas()) {
    const Vector2 size = canvas->Size();
    return Rect{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
  }
  return ComputeRect(ParentRect());
}

Vector2 RectTransform::Size() const {
  const Rect rect = GetRect();
  return Vector2{rect.width, rect.height};
}

void RectTransform::SetSize(Vector2 size) {
  const Rect parent = ParentRect();
  sizeDelta = Vector2{size.x - parent.width * (anchorMax.x - anchorMin.x), size.y - parent.height * (anchorMax.y - anchorMin.y)};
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
  if (MovedElsewhere()) {
    // Moved by other code (a tween, a reparent): read it against the parent as it is now.
    const Vector3 local = GetGameObject().LocalPosition();
    const Vector2 reference = AnchorReference(ParentRect());
    return Vector2{local.x - reference.x, local.y - reference.y};
  }
  return _anchoredPosition;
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
  _anchoredPosition = position;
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
  Matrix2D matrix;
  const GameObject* object = &GetGameObject();
  while (object) {
    if (Canvas::IsRootCanvasObject(*object)) {
      const Canvas* canvas = object->GetComponent<Canvas>();
      const float scale = canvas ? canvas->ScaleFactor() : 1.f;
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
