#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

struct Walker {
  UINodeVisitor visitor;
  void* context;
  int order = 0;

  void Visit(GameObject& object, const UINode& parent, bool isRoot) {
    if (!object.ActiveSelf()) return;
    UINode node;
    node.object = &object;
    node.clip = parent.clip;
    node.rect = object.GetComponent<RectTransform>();
    if (isRoot) {
      node.localRect = node.rect != nullptr ? node.rect->ComputeRect(Rect{}) : Rect{};
      node.toWorld = parent.toWorld;
    } else {
      if (node.rect != nullptr) {
        if (auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter != nullptr && fitter->IsActiveAndEnabled()) {
          fitter->Apply(parent.localRect);
        }
        node.rect->SyncLocalPosition(parent.localRect);
        node.localRect = node.rect->ComputeRect(parent.localRect);
      } else {
        node.localRect = parent.localRect;
      }
      const Vector3 position = object.LocalPosition();
      const Vector3 scale = object.LocalScale();
      node.toWorld = parent.toWorld * Matrix2D::Trs(Vector2{position.x, position.y}, object.LocalRotation(),
                                                    Vector2{scale.x, scale.y});
    }
    node.group = CanvasGroup::Combine(parent.group, object.GetComponent<CanvasGroup>());
    if (auto* graphic = object.GetComponent<Graphic>(); graphic != nullptr && graphic->IsActiveAndEnabled()) {
      node.graphic = graphic;
    }
    if (const auto* mask = object.GetComponent<RectMask>(); mask != nullptr && mask->IsActiveAndEnabled()) {
      node.mask = mask;
    }
    if (auto* layout = object.GetComponent<LayoutGroup>(); layout != nullptr && layout->IsActiveAndEnabled()) {
      layout->ApplyLayout(node.localRect);
    }
    node.order = order++;
    visitor(context, node);

    // The visitor is done with the node: from here on it is the children's parent, whose clip
    // takes this object's own mask in (no copy per object on the walk).
    if (node.mask != nullptr) {
      const PixelRect own = ScreenBounds(node.toWorld, node.localRect);
      node.clip = node.clip ? PixelRect::Intersect(*node.clip, own) : own;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
      if (GameObject* child = object.GetChild(i)) Visit(*child, node, false);
    }
  }
};

}  // namespace

PixelRect ScreenBounds(const Matrix2D& toWorld, const Rect& rect) {
  const Vector2 corners[4] = {Vector2{rect.x, rect.y}, Vector2{rect.x + rect.width, rect.y},
                              Vector2{rect.x, rect.y + rect.height}, Vector2{rect.x + rect.width, rect.y + rect.height}};
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector2& corner : corners) {
    const Vector2 screen = Camera::WorldToScreen(toWorld.Apply(corner));
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screen.y);
    maxY = std::max(maxY, screen.y);
  }
  const int x0 = static_cast<int>(std::floor(minX + 0.5f)), y0 = static_cast<int>(std::floor(minY + 0.5f));
  const int x1 = static_cast<int>(std::floor(maxX + 0.5f)), y1 = static_cast<int>(std::floor(maxY + 0.5f));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

namespace {
std::uint64_t walkCount = 0;  // main thread only, as the walks are
}  // namespace

std::uint64_t CanvasWalkCount() { return walkCount; }

void WalkCanvas(Canvas& canvas, UINodeVisitor visitor, void* context) {
  ++walkCount;
  canvas.UpdateRoot();
  UINode root;
  const float scale = canvas.ScaleFactor();
  root.toWorld = Matrix2D::Trs(Vector2{}, 0.f, Vector2{scale, scale});
  Walker walker{visitor, context};
  walker.Visit(canvas.GetGameObject(), root, true);
}

}  // namespace Engine
