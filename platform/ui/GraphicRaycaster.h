// Lists the graphics of one canvas under a screen point, top-most first: active objects only,
// graphics with raycastTarget, inside every enclosing mask, and not under a canvas group that
// lets hits pass (blocksRaycasts false). Sits on the canvas root; a canvas without one takes no
// pointer input. Results are appended. Answered from what the canvas's last walk kept, after
// re-walking whatever changed since (CanvasNodes.h). Main thread only.
#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/EventData.h"

namespace Engine {

class Canvas;

class GraphicRaycaster : public Component {
 public:
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
  void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) { Raycast(data.position, results); }
  Canvas* GetCanvas() const;
};

}  // namespace Engine
