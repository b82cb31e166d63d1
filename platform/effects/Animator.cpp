/*
 * Plays keyframe clips by sampling their tracks and writing the values straight into the
 * components and transforms of the target objects. Each layer has a State that Play sets and
 * Update moves on, and both pass it to Apply, the one place where values are written. A state
 * keeps its clip by name, so the clip is looked up again in `clips` at every use. Layers are
 * applied in ascending number, so where two drive the same property the higher one is written last
 * and shows.
 */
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
  // The first clip wins when names repeat. The result points into `clips`, so it is good only
  // until that list is changed.
  for (const auto& clip : clips) {
    if (clip.name == name) return &clip;
  }
  return nullptr;
}

// An unknown name returns before the layer is touched, so whatever it was playing goes on. The key
// spans in `segments` are not reset here, because Apply sizes them to the clip and any starting
// index is valid.
void Animator::Play(std::string_view name, int layer, float normalizedTime) {
  const AnimationClip* clip = FindClip(name);
  if (clip == nullptr) {
    Log::Warning("animator on '" + GetGameObject().Name() + "': no clip named '" + std::string(name) + "'");
    return;
  }
  // Creates the layer on its first use. A std::map insertion leaves iterators and references to
  // other entries valid, so a script may start a new layer while Update is walking the map.
  State& state = _layers[layer];
  state.clip = clip->name;
  // For a clip of 2 s, 0.5 starts at 1 s. Values outside 0..1 are clamped, not wrapped.
  state.time = Mathf::Clamp01(normalizedTime) * clip->length;
  state.playing = true;
  Apply(*clip, state);
}

// Only clears the flag: the clip name and time stay, so CurrentClip and NormalizedTime still
// answer for a stopped layer.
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

// Gives 0 for a layer never played, for a clip no longer in the list and for a clip of zero
// length, which would otherwise divide by zero.
float Animator::NormalizedTime(int layer) const {
  const auto found = _layers.find(layer);
  if (found == _layers.end()) return 0.f;
  const AnimationClip* clip = FindClip(found->second.clip);
  return clip != nullptr && clip->length > 0.f ? found->second.time / clip->length : 0.f;
}

void Animator::Start() {
  // A Play call made before Start has already created a layer, and the default clip must not
  // replace it.
  if (!defaultClip.empty() && _layers.empty()) Play(defaultClip);
}

void Animator::Update() {
  const float dt = (useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * speed;
  for (auto& [layer, state] : _layers) {
    // The test on dt is more than a shortcut: with speed 0, a state that does not loop and stands
    // at time 0 would otherwise meet `time <= 0` below and be reported as finished.
    if (!state.playing || dt == 0.f) continue;
    const AnimationClip* clip = FindClip(state.clip);
    if (clip == nullptr) continue;
    state.time += dt;
    bool finished = false;
    if (clip->loop && clip->length > 0.f) {
      // fmod keeps the overshoot: in a 2 s clip, 1.9 + 0.3 becomes 0.2. It also keeps the sign, so
      // when playing backwards 0.1 - 0.3 stays -0.2 and the next line lifts it to 1.8.
      state.time = std::fmod(state.time, clip->length);
      if (state.time < 0.f) state.time += clip->length;
    } else if (state.time >= clip->length || state.time <= 0.f) {
      // Reached at either end, since a negative speed finishes at 0; a clip meant to run backwards
      // must therefore be started at a normalizedTime above 0. Looping clips of zero length end
      // here too, as fmod by zero gives no number.
      state.time = Mathf::Clamp(state.time, 0.f, clip->length);
      // Cleared before Apply and Emit, so that a Play made from a woken script or a signal handler
      // is not undone afterwards.
      state.playing = false;
      finished = true;
    }
    // Kept before Apply: a script woken by an Active track may play another clip on this layer.
    std::string name;
    if (finished) name = state.clip;
    // Runs with the clamped time, so the exact end pose is on the objects before listeners hear
    // that the clip finished.
    Apply(*clip, state);
    if (finished) _onClipFinished.Emit(name);
  }
}

namespace {

bool IsAnchoredPosition(AnimatedProperty property) {
  return property == AnimatedProperty::AnchoredPositionX || property == AnimatedProperty::AnchoredPositionY;
}

void SetAxis(Vector2& p, AnimatedProperty property, float value) {
  (property == AnimatedProperty::AnchoredPositionX ? p.x : p.y) = value;
}

}  // namespace

// Writes every track's value at the state's time. Tracks run in list order, so a later track on
// the same property overrides an earlier one.
void Animator::Apply(const AnimationClip& clip, State& state) {
  GameObject& self = GetGameObject();
  // A copy, because a script woken by an Active track may call Play and change state.time; the
  // remaining tracks must still be sampled at one moment.
  const float time = state.time;
  const auto& tracks = clip.tracks;
  // One span index per track. When another clip has the same number of tracks the old indices are
  // kept, which costs at most a search.
  if (state.segments.size() != tracks.size()) state.segments.assign(tracks.size(), 0);
  // Tracks of one path in a row share one lookup of their object.
  const std::string* lastPath = nullptr;
  GameObject* target = nullptr;
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const AnimationTrack& track = tracks[i];
    if (lastPath == nullptr || track.path != *lastPath) {
      // A path that leads nowhere is remembered as null too, so a row of tracks for a missing
      // child costs one lookup and each is skipped.
      target = track.path.empty() ? &self : self.FindChild(track.path);
      lastPath = &track.path;
    }
    if (target == nullptr) continue;
    const float value = track.Evaluate(time, state.segments[i]);
    switch (track.property) {
      case AnimatedProperty::AnchoredPositionX:
      case AnimatedProperty::AnchoredPositionY:
        if (auto* rect = target->GetComponent<RectTransform>()) {
          // Starts from the current position, so an axis without a track keeps its value.
          Vector2 p = rect->AnchoredPosition();
          SetAxis(p, track.property, value);
          // The axes that follow on the same object go into the same write: one walk up to the
          // parent's rectangle instead of one per axis, and the same position in the end.
          while (i + 1 < tracks.size() && IsAnchoredPosition(tracks[i + 1].property) && tracks[i + 1].path == track.path) {
            // Moves the outer loop's index as well, so the tracks merged here are not applied a
            // second time.
            ++i;
            SetAxis(p, tracks[i].property, tracks[i].Evaluate(time, state.segments[i]));
          }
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
        // Scale passes both tests and sets x and y; ScaleX passes only the first and ScaleY only
        // the second. z is left alone.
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
        // Scripts woken here may change the tree or play another clip on this layer.
        lastPath = nullptr;
        // A nested Play runs Apply on this same state and may leave `segments` sized for another
        // clip, and the loop goes on indexing it by this clip's tracks.
        if (state.segments.size() != tracks.size()) state.segments.assign(tracks.size(), 0);
        break;
    }
  }
}

}  // namespace Engine
