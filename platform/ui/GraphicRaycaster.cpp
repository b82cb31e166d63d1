#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"

namespace Engine {

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
  _hits.clear();
  const Vector2 world = Camera::ScreenToWorld(screenPoint);
  WalkCanvas(*canvas, [&](const UINode& node) {
    Graphic* graphic = node.graphic;
    if (graphic == nullptr || !graphic->raycastTarget || !node.group.blocksRaycasts) return;
    if (node.clip) {
      const PixelRect& clip = *node.clip;
      if (screenPoint.x < static_cast<float>(clip.x) || screenPoint.y < static_cast<float>(clip.y) ||
          screenPoint.x > static_cast<float>(clip.x + clip.width) || screenPoint.y > static_cast<float>(clip.y + clip.height)) {
        return;
      }
    }
    const auto inverse = node.toWorld.Inverse();
    if (!inverse) return;
    const Vector2 local = inverse->Apply(world);
    if (!node.localRect.Contains(local) || !graphic->IsRaycastLocationValid(local, node.localRect)) return;
    _hits.push_back(RaycastResult{node.object, graphic, canvas, screenPoint, node.order});
  });
  results.insert(results.end(), _hits.rbegin(), _hits.rend());
}

}  // namespace Engine
