// The value types a tween can run, and how each is interpolated (unclamped, so overshooting
// eases overshoot the value too). Plain functions.
#pragma once

#include <concepts>

#include "platform/engine/Math.h"

namespace Engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, Vector2> || std::same_as<T, Vector3> ||
                     std::same_as<T, Color>;

inline float Interpolate(float a, float b, float t) { return Mathf::LerpUnclamped(a, b, t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 Interpolate(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
inline Color Interpolate(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }

}  // namespace Engine
