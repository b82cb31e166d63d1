/*
 * Hands pointer queries to the nodes of the Canvas on the same object; results stay untouched when
 * that canvas is missing or either component is inactive.
 */
#include "platform/ui/GraphicRaycaster.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Engine {

Canvas* GraphicRaycaster::GetCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

void GraphicRaycaster::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  Canvas* canvas = GetCanvas();
  if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !IsActiveAndEnabled()) return;
  canvas->Nodes().Raycast(*canvas, screenPoint, results);
}

}  // namespace Engine
