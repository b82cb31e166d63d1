// Plays named clips on its object and descendants, one state per layer: Play(name, layer,
// normalizedTime) jumps to that point of the clip (0..1) and shows it at once; each frame the
// state advances by the frame time times `speed` (scaled time unless useUnscaledTime), looping
// clips wrap and the others stop at their end. With speed 0 the shown frame stays, which is how
// a state is set to a fixed point. Unknown clip names are logged and ignored. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/effects/AnimationClip.h"
#include "platform/engine/Component.h"
#include "platform/engine/Signal.h"

namespace Engine {

class Animator : public Component {
 public:
  Detail::ObjectVector<AnimationClip> clips;
  float speed = 1.f;
  bool useUnscaledTime = false;
  // Played when the object is first enabled; empty plays nothing.
  std::string defaultClip;

  void AddClip(AnimationClip clip) { clips.push_back(std::move(clip)); }
  const AnimationClip* FindClip(std::string_view name) const;

  void Play(std::string_view name, int layer = 0, float normalizedTime = 0.f);
  void Stop(int layer = 0);
  bool IsPlaying(int layer = 0) const;
  // The clip name and normalised time of a layer's state (empty name when none).
  std::string CurrentClip(int layer = 0) const;
  float NormalizedTime(int layer = 0) const;

  // Emitted with the clip name when a clip that does not loop reaches its end.
  Signal<const std::string&>& OnClipFinished() { return _onClipFinished; }

 protected:
  void Start() override;
  void Update() override;

 private:
  struct State {
    std::string clip;
    float time = 0.f;
    bool playing = false;
    // Per track, the key span last sampled (see AnimationTrack::Evaluate).
    Detail::ObjectVector<std::uint32_t> segments;
  };
  void Apply(const AnimationClip& clip, State& state);

  std::map<int, State, std::less<>, Detail::ObjectAllocator<std::pair<const int, State>>> _layers;
  Signal<const std::string&> _onClipFinished;
};

}  // namespace Engine
