// A 2D affine transform (rotation in degrees about z, scale, translation) for placing UI
// rectangles: x' = a*x + c*y + tx, y' = b*x + d*y + ty. Value type, any thread.
#pragma once

#include <cmath>
#include <optional>

#include "platform/engine/Math.h"

namespace Engine {

struct Matrix2D {
  float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

  static Matrix2D Translation(Vector2 t) { return Matrix2D{1.f, 0.f, 0.f, 1.f, t.x, t.y}; }

  // Scale first, then rotation, then translation (the order of a scene transform).
  static Matrix2D Trs(Vector2 translation, float degrees, Vector2 scale) {
    const float radians = degrees * 3.14159265358979323846f / 180.f;
    // Most UI objects are not turned: skip the trigonometry (sin(±0) is ±0, cos(±0) is 1).
    const float cosine = degrees == 0.f ? 1.f : std::cos(radians);
    const float sine = degrees == 0.f ? radians : std::sin(radians);
    return Matrix2D{cosine * scale.x, sine * scale.x, -sine * scale.y, cosine * scale.y, translation.x, translation.y};
  }

  // (*this * other) applies other first.
  Matrix2D operator*(const Matrix2D& o) const {
    return Matrix2D{a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                    b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }

  Vector2 Apply(Vector2 p) const { return Vector2{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(Vector2 v) const { return Vector2{a * v.x + c * v.y, b * v.x + d * v.y}; }

  // Empty when the transform collapses the plane (a zero scale), so no point maps back.
  std::optional<Matrix2D> Inverse() const {
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float inv = 1.f / det;
    Matrix2D r{d * inv, -b * inv, -c * inv, a * inv, 0.f, 0.f};
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace Engine
