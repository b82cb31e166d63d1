// Small value types for 2D work (vectors, colours, rectangles) and scalar helpers. Plain values,
// no allocation, no errors: operations on non-finite input give non-finite output.
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace Engine {

namespace Mathf {

inline constexpr float Pi = 3.14159265358979323846f;
// Multiplying degrees by this gives radians, so 90 * Deg2Rad is about 1.5708.
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;
// An absolute floor for lengths and differences: Normalized gives zero for lengths up to it, and
// Approximately takes eight times it as its smallest tolerance.
inline constexpr float Epsilon = 1e-6f;

// The lower bound is tested first, so if min is greater than max, a value below min gives min and
// any other number gives max.
constexpr float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
constexpr int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
// A t outside 0..1 carries on along the line: from 10 to 20 with t = 1.5 gives 25. At t = 1
// rounding may leave the result slightly off b.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Where value lies between a and b, 0..1; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
// Equal within a tolerance scaled to the operands' size, so it works for large and small values.
inline bool Approximately(float a, float b) {
  // The tolerance is a millionth of the larger operand but at least 8e-6, the floor taking over
  // below a magnitude of 8. At 1000 the tolerance is 0.001, so 1000 and 1000.0005 are equal;
  // without the floor, comparing with 0 would nearly always fail.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
// Moves current towards target by at most maxDelta without overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself makes repeated steps land on it exactly, with no rounding left over.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
// Zero counts as positive, so the result is 1 or -1 and never 0.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
// value wrapped into [0, length).
inline float Repeat(float value, float length) { return Clamp(value - std::floor(value / length) * length, 0.0f, length); }
// value bounced between 0 and length.
inline float PingPong(float value, float length) {
  // One full swing out and back is twice the length, so t is a position in that swing and its
  // distance from the middle folds it back. With length 3, value 4 gives t = 4 and 3 - |4 - 3| =
  // 2.
  const float t = Repeat(value, length * 2.0f);
  return length - std::fabs(t - length);
}
inline float SmoothStep(float from, float to, float t) {
  // The clamp must come first, because the cubic below turns back outside 0..1.
  t = Clamp01(t);
  // The curve has zero slope at both ends, so motion starts and stops gently: t = 0.25 becomes
  // 0.0625 * 2.5 = 0.15625.
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}
// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
inline int RoundToInt(float value) { return static_cast<int>(std::lround(value)); }
// Rounds down for negative values too, where a bare cast would cut towards zero: -1.5 gives -2,
// not -1. The result must fit an int.
inline int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
inline int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }

}  // namespace Mathf

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Needs no square root, so it suits comparing lengths; square the limit as well, testing against
  // 25 for a distance of 5.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // Unit vector in the same direction; zero for a (near) zero vector.
  Vector2 Normalized() const {
    // The length is tested before the division, which would otherwise blow up for tiny vectors.
    // (3, 4) has length 5 and gives (0.6, 0.8).
    const float m = Magnitude();
    return m > Mathf::Epsilon ? Vector2{x / m, y / m} : Vector2{};
  }

  // Positive when the vectors point broadly the same way, zero when they are perpendicular,
  // negative when they oppose.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return Vector2{a.x - b.x, a.y - b.y}.Magnitude(); }
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    const Vector2 d{target.x - current.x, target.y - current.y};
    const float m = d.Magnitude();
    // The zero test matters for a negative maxDistance: the first test then fails even at the
    // target, and the step below would divide zero by zero.
    if (m <= maxDistance || m == 0.0f) return target;
    // d / m is the unit direction, so the step has length maxDistance: from (0, 0) towards (3, 4)
    // by 2 gives (1.2, 1.6).
    return {current.x + d.x / m * maxDistance, current.y + d.y / m * maxDistance};
  }

  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
  friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
  // The divisor is not checked; dividing by zero gives infinities or NaN.
  friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Compares components exactly; computed values that may differ by rounding need
  // Mathf::Approximately on each component.
  friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }

  // The constructors below would otherwise remove the implicit default one; this keeps Vector3{} a
  // zero vector.
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed where a Vector3 is expected. The way back drops z and
  // has to be asked for with XY().
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: widening a 2D point is lossless
  constexpr Vector2 XY() const { return {x, y}; }

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    const float m = Magnitude();
    return m > Mathf::Epsilon ? Vector3{x / m, y / m, z / m} : Vector3{};
  }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static float Distance(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude(); }
  // Multiplies component by component: (2, 3, 4) and (1, 0.5, 2) give (2, 1.5, 8).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t), Mathf::LerpUnclamped(a.z, b.z, t)};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    const Vector3 d{target.x - current.x, target.y - current.y, target.z - current.z};
    const float m = d.Magnitude();
    // z counts towards the distance, so points that differ only in depth are still moved step by
    // step. The zero test guards the division as in Vector2.
    if (m <= maxDistance || m == 0.0f) return target;
    return {current.x + d.x / m * maxDistance, current.y + d.y / m * maxDistance, current.z + d.z / m * maxDistance};
  }

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

// Linear colour components in 0..1; alpha 1 is opaque.
struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // A default Color is therefore opaque black, not Clear().
  float a = 1.0f;

  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

  // Nothing is clamped, so arguments outside 0..255 give components outside 0..1. 128 becomes
  // about 0.502.
  static constexpr Color FromRgba8(int r8, int g8, int b8, int a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing for any other text.
  static std::optional<Color> FromHex(std::string_view text);

  // Alpha is blended like the other channels, independently of them: halfway from Clear() to
  // White() is 0.5 in all four.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {Mathf::LerpUnclamped(x.r, y.r, t), Mathf::LerpUnclamped(x.g, y.g, t), Mathf::LerpUnclamped(x.b, y.b, t),
            Mathf::LerpUnclamped(x.a, y.a, t)};
  }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Tints one colour by another, alpha included: White() changes nothing, Grey() halves the colour
  // and keeps alpha.
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  friend constexpr bool operator==(Color x, Color y) = default;
};

// Axis-aligned rectangle; (x, y) is the minimum corner, y grows upwards.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  // Sizes are not checked; with a negative width or height Contains is false for every point.
  float width = 0.0f;
  float height = 0.0f;

  // The corners are not sorted, so swapped ones give negative sizes. (1, 2) and (4, 6) give x 1, y
  // 2, width 3, height 4.
  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  constexpr Vector2 Size() const { return {width, height}; }
  // Edges included, so a point on the border of two touching rectangles is in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // The ranges must meet on both axes. Touching counts, in line with Contains: a rectangle 0..2
  // wide overlaps one starting at x = 2 if their heights meet.
  constexpr bool Overlaps(const Rect& o) const {
    return o.x <= x + width && o.x + o.width >= x && o.y <= y + height && o.y + o.height >= y;
  }
  friend constexpr bool operator==(const Rect& p, const Rect& q) = default;
};

}  // namespace Engine
