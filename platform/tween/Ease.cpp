/*
 * Maps an ease and a time fraction to an eased fraction. Evaluate clamps the time, answers both
 * ends directly and then picks one formula per curve. In the power and bounce families, In and Out
 * mirror each other as 1 - f(1 - t), and InOut joins a half-size copy of each at t = 0.5. The
 * enum, AllEases and the name table hold the same 31 values in the same order and must change
 * together, because names are looked up by enum value.
 */
#include "platform/tween/Ease.h"

#include <cmath>

#include "platform/engine/Math.h"

namespace Engine {

namespace {

// Four parabolas, each shifted to its own low point. n is d squared, so neighbours meet at 1: at t
// = 1/d the first gives n/d² = 1 and the second, shifted by 1.5/d, gives 0.25 + 0.75 = 1. Changing
// one constant alone makes the curve jump.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float Power(float t, int n) {
  float r = 1.0f;
  for (int i = 0; i < n; ++i) r *= t;
  return r;
}

float InPower(float t, int n) { return Power(t, n); }
float OutPower(float t, int n) { return 1.0f - Power(1.0f - t, n); }
float InOutPower(float t, int n) {
  // The factor 2^(n-1) makes the halves meet: for n = 3 at t = 0.5 the first formula gives 4 *
  // 0.125 = 0.5 and the second 1 - 1/2 = 0.5.
  return t < 0.5f ? Power(2.0f, n - 1) * Power(t, n) : 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

}  // namespace

const std::array<Ease, 31>& AllEases() {
  static const std::array<Ease, 31> all = {
      Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,     Ease::OutQuad,
      Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
      Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,     Ease::OutExpo,
      Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,     Ease::OutBack,
      Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
      Ease::InOutBounce,
  };
  return all;
}

std::string_view ToString(Ease ease) {
  static constexpr std::string_view names[] = {
      "Linear",    "InSine",    "OutSine",    "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
      "InCubic",   "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
      "OutQuint",  "InOutQuint", "InExpo",    "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
      "InOutCirc", "InBack",    "OutBack",    "InOutBack",    "InElastic", "OutElastic", "InOutElastic",
      "InBounce",  "OutBounce", "InOutBounce",
  };
  const auto index = static_cast<std::size_t>(ease);
  // A number cast from outside the enum gets "Linear" instead of reading past the table, which
  // matches Evaluate returning t for it.
  return index < std::size(names) ? names[index] : "Linear";
}

float Evaluate(Ease ease, float t, float overshoot) {
  t = Mathf::Clamp01(t);
  // The end points are exact for every curve, whatever rounding the formulas below do.
  if (t <= 0.0f) return 0.0f;
  // For Expo this corrects more than rounding: at t = 1 OutExpo's formula gives 1 - 2^-10, about
  // 0.999.
  if (t >= 1.0f) return 1.0f;
  constexpr float Pi = Mathf::Pi;
  const float s = overshoot;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.0f - std::cos(t * Pi / 2.0f);
    case Ease::OutSine: return std::sin(t * Pi / 2.0f);
    case Ease::InOutSine: return -(std::cos(Pi * t) - 1.0f) / 2.0f;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InExpo: return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo: return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    // With t clamped, the value under the root in the three Circ curves stays at or above zero; a
    // negative one would give NaN.
    case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::InOutCirc:
      return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                      : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
    // Equal to t² * ((s + 1) * t - s), so it is below zero until t = s / (s + 1), about 0.63 for
    // the default overshoot. With s = 0 it is a plain cubic.
    case Ease::InBack: return (s + 1.0f) * t * t * t - s * t * t;
    case Ease::OutBack: {
      const float u = t - 1.0f;
      return 1.0f + (s + 1.0f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Each half is a Back curve at half height, which would halve the overshoot too. Raising s
      // from 1.70158 to about 2.595 keeps the dip near 0.1, as in InBack.
      const float s2 = s * 1.525f;
      return t < 0.5f ? (4.0f * t * t * ((s2 + 1.0f) * 2.0f * t - s2)) / 2.0f
                      : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((s2 + 1.0f) * (2.0f * t - 2.0f) + s2) + 2.0f) / 2.0f;
    }
    case Ease::InElastic: {
      constexpr float c = 2.0f * Pi / 3.0f;
      // At t = 1 the sine's argument is -0.75 * 2π/3 = -π/2, so the sine is -1 and the curve
      // arrives at 1.
      return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * Pi / 3.0f;
      return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * Pi / 4.5f;
      // At t = 0.5 the power is 1 and the sine's argument is -1.125 * 2π/4.5 = -π/2, so both
      // halves give 0.5.
      return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                      : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f + 1.0f;
    }
    case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
  }
  // Reached just for a value outside the enum, as each named ease returns from the switch.
  return t;
}

}  // namespace Engine
