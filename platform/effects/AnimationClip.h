// A named clip of keyframe tracks, each driving one property of the animated object or of a
// descendant (path "A/B", "" for the object itself). Values between keys are interpolated
// linearly (or held, for step tracks); before the first key the first value holds, after the
// last the last. Times are seconds within the clip. Plain values, any thread; the lists take
// reused object blocks, as every animator copied with a template holds clips of its own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/ObjectMemory.h"

namespace Engine {

enum class AnimatedProperty {
  AnchoredPositionX,
  AnchoredPositionY,
  LocalPositionX,
  LocalPositionY,
  Scale,  // uniform x and y
  ScaleX,
  ScaleY,
  Rotation,    // degrees about z
  Alpha,       // the graphic's alpha, or the canvas group's when the object has one
  ColorR,
  ColorG,
  ColorB,
  FillAmount,  // of an image
  Active,      // active when the value is 0.5 or more
};

std::optional<AnimatedProperty> AnimatedPropertyFromName(std::string_view name);

struct Keyframe {
  float time = 0.f;
  float value = 0.f;
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Alpha;
  Detail::ObjectVector<Keyframe> keys;  // ascending times
  bool step = false;

  float Evaluate(float time) const;
  // The same value, starting from `segment` (the index of the key that opens the span last
  // used) and leaving there the span this time falls in: a clip played on finds its span in one
  // or two comparisons instead of a search. Any starting index is valid.
  float Evaluate(float time, std::uint32_t& segment) const;
};

struct AnimationClip {
  std::string name;
  float length = 1.f;
  bool loop = false;
  Detail::ObjectVector<AnimationTrack> tracks;
};

}  // namespace Engine
