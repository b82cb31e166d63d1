// A polyline drawn as part of its canvas: points in the object's local space (canvas units),
// a width and the graphic's colour, with mitred joins (capped at twice the width so sharp
// turns do not spike) and an optional closing segment. Never takes pointer hits. Main thread.
#pragma once

#include <vector>

#include "platform/ui/Graphic.h"

namespace Engine {

class LineRenderer : public Graphic {
 public:
  std::vector<Vector2> points;
  float width = 8.f;
  bool loop = false;

  LineRenderer() : Graphic(false) {}

  void SetPositions(std::vector<Vector2> positions) { points = std::move(positions); }
  std::size_t PositionCount() const { return points.size(); }

  void PopulateMesh(std::vector<DrawQuad>& quads, const Rect& rect) override;
};

}  // namespace Engine
