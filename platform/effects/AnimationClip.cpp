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
  for (const auto& [text, property] : Names) {
    if (text == name) return property;
  }
  return std::nullopt;
}

float AnimationTrack::Evaluate(float time) const {
  if (keys.empty()) return 0.f;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  const auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (step || b.time <= a.time) return a.value;
  const float t = (time - a.time) / (b.time - a.time);
  return a.value + (b.value - a.value) * t;
}

}  // namespace Engine
