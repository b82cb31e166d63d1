#include "platform/effects/Animator.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Engine {

const AnimationClip* Animator::FindClip(std::string_view name) const {
  for (const auto& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

void Animator::Play(std::string_view name, int layer, float normalizedTime) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr) {
    Log::Warning("animator on '" + GetGameObject().Name() + "': no clip named '" + std::string(name) + "'");
    return;
  }
  State& state = _layers[layer];
  state.clip = clip->name;
  state.time = Mathf::Clamp01(normalizedTime) * clip->length;
  state.playing = true;
  Apply(*clip, state.time);
}

void Animator::Stop(int layer) {
  if (auto found = _layers.find(layer); found != _layers.end()) found->second.playing = false;
}

bool Animator::IsPlaying(int layer) const {
  const auto found = _layers.find(layer);
  return found != _layers.end() && found->second.playing;
}

std::string Animator::CurrentClip(int layer) const {
  const auto found = _layers.find(layer);
  return found != _layers.end() ? found->second.clip : std::string();
}

float Animator::NormalizedTime(int layer) const {
  const auto found = _layers.find(layer);
  if (found == _layers.end()) return 0.f;
  const AnimationClip* clip = FindClip(found->second.clip);
  return clip != nullptr && clip->length > 0.f ? found->second.time / clip->length : 0.f;
}

void Animator::Start() {
  if (!defaultClip.empty() && _layers.empty()) Play(defaultClip);
}

void Animator::Update() {
  const float dt = (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
  for (auto& [layer, state] : _layers) {
    if (!state.playing || dt == 0.f) continue;
    const AnimationClip* clip = FindClip(state.clip);
    if (clip == nullptr) continue;
    state.time += dt;
    bool finished = false;
    if (clip->loop && clip->length > 0.f) {
      state.time = std::fmod(state.time, clip->length);
      if (state.time < 0.f) state.time += clip->length;
    } else if (state.time >= clip->length || state.time <= 0.f) {
      state.time = Mathf::Clamp(state.time, 0.f, clip->length);
      state.playing = false;
      finished = true;
    }
    const std::string name = state.clip;
    Apply(*clip, state.time);
    if (finished) _onClipFinished.Emit(name);
  }
}

void Animator::Apply(const AnimationClip& clip, float time) {
  GameObject& self = GetGameObject();
  for (const AnimationTrack& track : clip.tracks) {
    GameObject* target = track.path.empty() ? &self : self.FindChild(track.path);
    if (target == nullptr) continue;
    const float value = track.Evaluate(time);
    switch (track.property) {
      case AnimatedProperty::AnchoredPositionX:
      case AnimatedProperty::AnchoredPositionY:
        if (auto* rect = target->GetComponent<RectTransform>()) {
          Vector2 p = rect->AnchoredPosition();
          (track.property == AnimatedProperty::AnchoredPositionX ? p.x : p.y) = value;
          rect->SetAnchoredPosition(p);
        }
        break;
      case AnimatedProperty::LocalPositionX:
      case AnimatedProperty::LocalPositionY: {
        Vector3 p = target->LocalPosition();
        (track.property == AnimatedProperty::LocalPositionX ? p.x : p.y) = value;
        target->SetLocalPosition(p);
        break;
      }
      case AnimatedProperty::Scale:
      case AnimatedProperty::ScaleX:
      case AnimatedProperty::ScaleY: {
        Vector3 s = target->LocalScale();
        if (track.property != AnimatedProperty::ScaleY) s.x = value;
        if (track.property != AnimatedProperty::ScaleX) s.y = value;
        target->SetLocalScale(s);
        break;
      }
      case AnimatedProperty::Rotation:
        target->SetLocalRotation(value);
        break;
      case AnimatedProperty::Alpha:
        if (auto* group = target->GetComponent<CanvasGroup>()) group->alpha = value;
        else if (auto* graphic = target->GetComponent<Graphic>()) graphic->color.a = value;
        break;
      case AnimatedProperty::ColorR:
      case AnimatedProperty::ColorG:
      case AnimatedProperty::ColorB:
        if (auto* graphic = target->GetComponent<Graphic>()) {
          float& channel = track.property == AnimatedProperty::ColorR   ? graphic->color.r
                           : track.property == AnimatedProperty::ColorG ? graphic->color.g
                                                                        : graphic->color.b;
          channel = value;
        }
        break;
      case AnimatedProperty::FillAmount:
        if (auto* image = target->GetComponent<Image>()) image->SetFillAmount(value);
        break;
      case AnimatedProperty::Active:
        // Never deactivate the animator's own object: it would stop the clip that drives it.
        if (target != &self) target->SetActive(value >= 0.5f);
        break;
    }
  }
}

}  // namespace Engine
