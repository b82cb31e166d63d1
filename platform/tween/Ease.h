// Easing curves: f(t) for t in 0..1 with f(0) = 0 and f(1) = 1. Back and Elastic go outside
// 0..1 in between (overshoot); Back's overshoot is the parameter (1.70158 is the usual amount).
// Pure functions, any thread.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace Engine {

enum class Ease : std::uint8_t {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr float DefaultOvershoot = 1.70158f;

// Every ease, in declaration order.
const std::array<Ease, 31>& AllEases();
std::string_view ToString(Ease ease);

// t outside 0..1 is clamped.
float Evaluate(Ease ease, float t, float overshoot = DefaultOvershoot);

}  // namespace Engine
