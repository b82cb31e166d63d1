#include "platform/ui/SkewImage.h"

namespace Engine {

void SkewImage::ModifyQuads(std::vector<DrawQuad>& quads, std::size_t first, const Rect& rect) {
  if (rect.width <= 0.f || rect.height <= 0.f) return;
  // Bilinear blend of the four offsets, so a point's share follows where it sits in the rect.
  for (std::size_t q = first; q < quads.size(); ++q) {
    for (auto& corner : quads[q].corners) {
      const float u = Mathf::Clamp01((corner.x - rect.x) / rect.width);
      const float v = Mathf::Clamp01((corner.y - rect.y) / rect.height);
      const Vector2 bottom = Vector2::LerpUnclamped(offsetLeftBottom.XY(), offsetRightBottom.XY(), u);
      const Vector2 top = Vector2::LerpUnclamped(offsetLeftTop.XY(), offsetRightTop.XY(), u);
      corner += Vector2::LerpUnclamped(bottom, top, v);
    }
  }
}

}  // namespace Engine
