/*
 * Finds the pixel box that a placed rectangle covers on screen, and passes walks, refreshes and
 * the walk tallies on to the canvas's CanvasNodes, which keeps the results.
 */
#include "platform/ui/CanvasWalk.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasNodes.h"

namespace Engine {

PixelRect ScreenBounds(const Matrix2D& toWorld, const Rect& rect) {
  const Vector2 corners[4] = {Vector2{rect.x, rect.y}, Vector2{rect.x + rect.width, rect.y},
                              Vector2{rect.x, rect.y + rect.height}, Vector2{rect.x + rect.width, rect.y + rect.height}};
  // All four corners are measured because a rotated or mirrored transform can make any of them the
  // outermost one.
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (const Vector2& corner : corners) {
    const Vector2 screen = Camera::WorldToScreen(toWorld.Apply(corner));
    minX = std::min(minX, screen.x);
    maxX = std::max(maxX, screen.x);
    minY = std::min(minY, screen.y);
    maxY = std::max(maxY, screen.y);
  }
  // Each edge is rounded by itself, halves upwards, so rectangles sharing an edge meet without gap
  // or overlap: edges 10.4 and 20.6 give x0 = 10, x1 = 21 and a width of 11.
  const int x0 = static_cast<int>(std::floor(minX + 0.5f)), y0 = static_cast<int>(std::floor(minY + 0.5f));
  const int x1 = static_cast<int>(std::floor(maxX + 0.5f)), y1 = static_cast<int>(std::floor(maxY + 0.5f));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

std::uint64_t CanvasWalkCount() { return CanvasNodes::FullWalks(); }
std::uint64_t CanvasPartialWalkCount() { return CanvasNodes::PartialWalks(); }
std::uint64_t CanvasObjectWalkCount() { return CanvasNodes::ObjectsWalked(); }

void WalkCanvas(Canvas& canvas, UINodeVisitor visitor, void* context) { canvas.Nodes().Walk(canvas, visitor, context); }

void RefreshCanvas(Canvas& canvas) { canvas.Nodes().Refresh(canvas); }

}  // namespace Engine
