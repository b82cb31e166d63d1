// The value types a tween can run, how each is interpolated (unclamped, so overshooting eases
// overshoot the value too; integers round to the nearest) and how a relative end is added to the
// start. Plain functions.
#pragma once

#include <cmath>
#include <concepts>

#include "platform/engine/Math.h"

namespace Engine {

template <class T>
concept TweenValue = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color>;

inline int Interpolate(int a, int b, float t) {
  return a + static_cast<int>(std::lround(static_cast<double>(b - a) * static_cast<double>(t)));
}
inline float Interpolate(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

template <TweenValue T>
T Offset(T start, T by) {
  if constexpr (std::same_as<T, Color>) {
    return {start.r + by.r, start.g + by.g, start.b + by.b, start.a + by.a};
  } else {
    return start + by;
  }
}

}  // namespace Engine
