/*
 * Looks up animatable properties by name and samples keyframe tracks at a given time. Sampling
 * clamps outside the keys and otherwise finds the span around the time, then holds or blends its
 * two values. The caller may keep the span index between calls, which makes steady forward
 * playback cheap.
 */
#include "platform/effects/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace Engine {

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name) {
  static constexpr std::pair<std::string_view, AnimatedProperty> Names[] = {
      {"AnchoredPositionX", AnimatedProperty::AnchoredPositionX},
      {"AnchoredPositionY", AnimatedProperty::AnchoredPositionY},
      {"LocalPositionX", AnimatedProperty::LocalPositionX},
      {"LocalPositionY", AnimatedProperty::LocalPositionY},
      {"Scale", AnimatedProperty::Scale},
      {"ScaleX", AnimatedProperty::ScaleX},
      {"ScaleY", AnimatedProperty::ScaleY},
      {"Rotation", AnimatedProperty::Rotation},
      {"Alpha", AnimatedProperty::Alpha},
      {"ColorR", AnimatedProperty::ColorR},
      {"ColorG", AnimatedProperty::ColorG},
      {"ColorB", AnimatedProperty::ColorB},
      {"FillAmount", AnimatedProperty::FillAmount},
      {"Active", AnimatedProperty::Active},
  };
  // The match is exact, including case. A new property needs a row in this table to be found by
  // name.
  for (const auto& [text, property] : Names) {
    if (text == name) return property;
  }
  return std::nullopt;
}

float AnimationTrack::Evaluate(float time) const {
  std::uint32_t segment = 0;
  return Evaluate(time, segment);
}

// `segment` is only a starting guess and is updated when another span is found; the clamped
// results below leave it alone.
float AnimationTrack::Evaluate(float time, std::uint32_t& segment) const {
  if (keys.empty()) return 0.f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Keys ascend, so exactly one span holds keys[i].time <= time < keys[i + 1].time.
  const auto holds = [&](std::size_t i) { return i + 1 < keys.size() && keys[i].time <= time && time < keys[i + 1].time; };
  std::size_t i = segment;
  if (!holds(i)) {
    // Playback usually moves on by at most one span, so the next one is tried before the binary
    // search.
    if (holds(i + 1)) {
      ++i;
    } else {
      const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
      if (next == keys.end()) return keys.back().value;  // a NaN time falls in no span
      // upper_bound gives the first key after the time, so the span starts one before it: keys at
      // 0, 1, 2, 3 and time 2.5 give index 3, hence span 2. The clamp above rules out index 0.
      i = static_cast<std::size_t>(next - keys.begin()) - 1;
    }
    segment = static_cast<std::uint32_t>(i);
  }
  const Keyframe& a = keys[i];
  const Keyframe& b = keys[i + 1];
  if (step) return a.value;
  // The span test puts b.time strictly after a.time, so this never divides by zero. Keys (1, 10)
  // and (3, 20) at time 1.5 give t = 0.25 and the value 12.5.
  const float t = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * t;
}

}  // namespace Engine
