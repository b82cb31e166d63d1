/*
 * Turns a polyline into one quad per segment. Both quads at a joint take their corners from the
 * same offset, computed per point by offsetAt, so they meet without a gap or overlap along the
 * mitre.
 */
#include "platform/effects/LineRenderer.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

// Unit vector to the left of the direction of travel: going along (1, 0) it is (0, 1).
Vector2 Normal(Vector2 from, Vector2 to) {
  const Vector2 d = (to - from).Normalized();
  return Vector2{-d.y, d.x};
}

}  // namespace

void LineRenderer::PopulateMesh(std::vector<DrawQuad>& quads, const Rect&) {
  const std::size_t n = points.size();
  if (n < 2 || width <= 0.f) return;
  const float half = width * 0.5f;
  // Closing a line of two points would only draw its single segment twice.
  const bool closed = loop && n > 2;
  // Offset of each point to the left side of the line, mitred between its two segments.
  auto offsetAt = [&](std::size_t i) {
    const bool hasPrev = i > 0 || closed;
    const bool hasNext = i + 1 < n || closed;
    const Vector2 p = points[i];
    // n is added before subtracting because the index is unsigned: for i = 0 this gives n - 1
    // instead of wrapping round.
    const Vector2 prev = points[(i + n - 1) % n];
    const Vector2 next = points[(i + 1) % n];
    if (!hasPrev) return Normal(p, next) * half;
    if (!hasNext) return Normal(prev, p) * half;
    const Vector2 a = Normal(prev, p), b = Normal(p, next);
    Vector2 miter = (a + b).Normalized();
    const float cosine = Vector2::Dot(miter, a);
    // The mitre grows as half / cosine: a right-angle turn has cosine 0.71 and an offset of 1.41
    // halves. Below 0.25 it would pass four halves, twice the width, so the incoming segment's
    // normal is used. A full reversal makes a + b zero and has no mitre at all.
    if (miter.SqrMagnitude() == 0.f || cosine < 0.25f) return a * half;
    return miter * (half / cosine);
  };
  const std::size_t segments = closed ? n : n - 1;
  for (std::size_t s = 0; s < segments; ++s) {
    const std::size_t i = s, j = (s + 1) % n;
    const Vector2 oi = offsetAt(i), oj = offsetAt(j);
    DrawQuad quad;
    quad.corners = {points[i] + oi, points[j] + oj, points[j] - oj, points[i] - oi};
    quad.color = color;
    quads.push_back(std::move(quad));
  }
}

}  // namespace Engine
