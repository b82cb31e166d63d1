// Signed distance functions of the shapes the art is made of, in pixels (negative inside), and
// their set operations. Pure inline functions.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Tools::Art::Sdf {

inline constexpr float Pi = std::numbers::pi_v<float>;

inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

inline float Circle(float px, float py, float cx, float cy, float radius) { return Length(px - cx, py - cy) - radius; }

// Centre (cx, cy), half sizes (hx, hy), corner radius r.
inline float RoundRect(float px, float py, float cx, float cy, float hx, float hy, float r) {
  const float qx = std::fabs(px - cx) - hx + r;
  const float qy = std::fabs(py - cy) - hy + r;
  return Length(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
}

// A line from (ax, ay) to (bx, by) with round ends, `radius` thick on each side.
inline float Capsule(float px, float py, float ax, float ay, float bx, float by, float radius) {
  const float pax = px - ax, pay = py - ay, bax = bx - ax, bay = by - ay;
  const float h = std::clamp((pax * bax + pay * bay) / std::max(bax * bax + bay * bay, 1e-6f), 0.f, 1.f);
  return Length(pax - bax * h, pay - bay * h) - radius;
}

// Approximate (exact on the axes), good enough for fills.
inline float Ellipse(float px, float py, float cx, float cy, float rx, float ry) {
  const float nx = (px - cx) / rx, ny = (py - cy) / ry;
  const float k = Length(nx, ny);
  if (k < 1e-6f) return -std::min(rx, ry);
  const float gx = nx / rx, gy = ny / ry;
  return (k - 1.f) * k / std::max(Length(gx, gy), 1e-6f);
}

// A star of n points, outer radius ro, inner radius ri, first point straight up.
inline float Star(float px, float py, float cx, float cy, float ro, float ri, int n) {
  const float x = px - cx, y = py - cy;
  const float sector = 2.f * Pi / n;
  float angle = std::atan2(x, -y);
  angle = std::fmod(angle + sector * 100.f, sector);
  if (angle > sector * 0.5f) angle = sector - angle;
  const float r = Length(x, y);
  const float qx = r * std::sin(angle), qy = r * std::cos(angle);
  // the edge from the tip (0, ro) to the inner corner
  const float ex = ri * std::sin(sector * 0.5f), ey = ri * std::cos(sector * 0.5f);
  const float dx = ex, dy = ey - ro;
  const float t = std::clamp((qx * dx + (qy - ro) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
  const float distance = Length(qx - dx * t, qy - ro - dy * t);
  const float side = qx * dy - (qy - ro) * dx;
  return side > 0.f ? -distance : distance;
}

// A triangle with corners a, b, c.
inline float Triangle(float px, float py, float ax, float ay, float bx, float by, float cx, float cy) {
  const auto edge = [&](float x0, float y0, float x1, float y1) {
    const float ex = x1 - x0, ey = y1 - y0, wx = px - x0, wy = py - y0;
    const float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.f, 1.f);
    return Length(wx - ex * t, wy - ey * t);
  };
  const float d = std::min({edge(ax, ay, bx, by), edge(bx, by, cx, cy), edge(cx, cy, ax, ay)});
  const auto cross = [&](float x0, float y0, float x1, float y1) { return (x1 - x0) * (py - y0) - (y1 - y0) * (px - x0); };
  const float c0 = cross(ax, ay, bx, by), c1 = cross(bx, by, cx, cy), c2 = cross(cx, cy, ax, ay);
  const bool inside = (c0 >= 0 && c1 >= 0 && c2 >= 0) || (c0 <= 0 && c1 <= 0 && c2 <= 0);
  return inside ? -d : d;
}

// A puzzle piece centred at (cx, cy), `s` from the centre to a flat side: knobs on the top and
// right, holes on the left and bottom.
inline float PuzzlePiece(float px, float py, float cx, float cy, float s) {
  float d = RoundRect(px, py, cx, cy, s, s, s * 0.18f);
  d = std::min(d, Circle(px, py, cx, cy - s * 1.18f, s * 0.38f));
  d = std::min(d, Circle(px, py, cx + s * 1.18f, cy, s * 0.38f));
  d = std::max(d, -Circle(px, py, cx - s * 0.98f, cy, s * 0.36f));
  d = std::max(d, -Circle(px, py, cx, cy + s * 0.98f, s * 0.36f));
  return d;
}

inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
// The outline of a shape, `width` wide.
inline float Outline(float d, float width) { return std::fabs(d) - width * 0.5f; }

}  // namespace Tools::Art::Sdf
