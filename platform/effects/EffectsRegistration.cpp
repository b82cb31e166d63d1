/*
 * Connects JSON fields to the members of the effect components. Plain values are bound by member
 * pointer, while the Animator's clips go through a setter that calls ReadClip, which calls
 * ReadTrack for each track. The readers check the shape of the data and throw FieldError at the
 * first thing wrong, and ReadClip adds the clip's name to errors from its tracks.
 */
#include "platform/effects/EffectsRegistration.h"

#include <string>

#include "platform/effects/Animator.h"
#include "platform/effects/LineRenderer.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/ui/RegistryFields.h"

namespace Engine {
namespace {

using Registry::Fields;
using Registry::Register;

// Fields shared by the components that derive from Graphic; Animator is a plain Component and does
// not use it. raycastTarget goes through its getter and setter instead of a member pointer.
template <class T>
void GraphicFields(Fields<T>& b) {
  b.Field("color", &T::color).Field("material", &T::material);
  b.Property("raycastTarget", &T::RaycastTarget, &T::SetRaycastTarget);
}

// Only "property" and "keys" are required. A missing "path" means the animator's own object, and a
// missing "step" means interpolated values.
AnimationTrack ReadTrack(const nlohmann::json& value) {
  if (!value.is_object()) throw FieldError("a track must be an object");
  AnimationTrack track;
  track.path = value.value("path", std::string());
  // Read in place: a name longer than the short-text buffer would otherwise be copied per copy.
  const auto propertyAt = value.find("property");
  // The view borrows its text from `value`, which outlives it here. A missing or non-string
  // property ends up in the same error as an unknown name.
  const std::string_view property =
      propertyAt != value.end() && propertyAt->is_string() ? std::string_view(propertyAt->get_ref<const std::string&>()) : "";
  const auto parsed = AnimatedPropertyFromName(property);
  if (!parsed) throw FieldError("unknown animated property '" + std::string(property) + "'");
  track.property = *parsed;
  track.step = value.value("step", false);
  const auto keys = value.find("keys");
  if (keys == value.end() || !keys->is_array()) throw FieldError("a track needs \"keys\": [[time, value], ...]");
  track.keys.reserve(keys->size());
  for (const auto& key : *keys) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      throw FieldError("a key is [time, value]");
    }
    const Keyframe frame{key[0].get<float>(), key[1].get<float>()};
    // Keeps the ascending order that AnimationTrack asks for. Equal times pass, so [[0, 0], [1,
    // 0], [1, 5]] is accepted while [[1, 0], [0.5, 5]] is not.
    if (!track.keys.empty() && frame.time < track.keys.back().time) throw FieldError("key times must not go back");
    track.keys.push_back(frame);
  }
  return track;
}

// Only the name is required: a clip without the other fields lasts 1 s, does not loop and has no
// tracks.
AnimationClip ReadClip(const nlohmann::json& value) {
  if (!value.is_object() || !value.contains("name") || !value["name"].is_string()) {
    throw FieldError("a clip is an object with a \"name\"");
  }
  AnimationClip clip;
  clip.name = value["name"].get<std::string>();
  clip.length = value.value("length", 1.f);
  // Written as a negation so that NaN, which fails every comparison, is rejected along with
  // negative lengths. Zero is allowed.
  if (!(clip.length >= 0.f)) throw FieldError("clip '" + clip.name + "': length must not be negative");
  clip.loop = value.value("loop", false);
  if (const auto tracks = value.find("tracks"); tracks != value.end()) {
    if (!tracks->is_array()) throw FieldError("clip '" + clip.name + "': \"tracks\" must be a list");
    clip.tracks.reserve(tracks->size());
    for (const auto& track : *tracks) {
      try {
        clip.tracks.push_back(ReadTrack(track));
      } catch (const FieldError& e) {
        // Rethrown with the clip's name in front, giving for example "clip 'open': a key is [time,
        // value]", since a track does not know which clip it belongs to.
        throw FieldError("clip '" + clip.name + "': " + e.what());
      }
    }
  }
  return clip;
}

}  // namespace

void RegisterEffectComponents(ComponentRegistry& registry) {
  {
    auto b = Register<ParticleBurst>(registry, "ParticleBurst");
    GraphicFields(b);
    b.Field("sprite", &ParticleBurst::sprite).Field("burstCount", &ParticleBurst::burstCount);
    b.Field("lifetime", &ParticleBurst::lifetime).Field("startSpeed", &ParticleBurst::startSpeed);
    b.Field("speedVariation", &ParticleBurst::speedVariation).Field("direction", &ParticleBurst::direction);
    b.Field("spread", &ParticleBurst::spread).Field("gravity", &ParticleBurst::gravity);
    b.Field("startSize", &ParticleBurst::startSize).Field("endSize", &ParticleBurst::endSize);
    b.Field("startAlpha", &ParticleBurst::startAlpha).Field("endAlpha", &ParticleBurst::endAlpha);
    b.Field("playOnEnable", &ParticleBurst::playOnEnable).Field("useUnscaledTime", &ParticleBurst::useUnscaledTime);
  }
  {
    auto b = Register<LineRenderer>(registry, "LineRenderer");
    GraphicFields(b);
    b.Field("points", &LineRenderer::points).Field("width", &LineRenderer::width).Field("loop", &LineRenderer::loop);
  }
  {
    auto b = Register<Animator>(registry, "Animator");
    b.Field("speed", &Animator::speed).Field("useUnscaledTime", &Animator::useUnscaledTime);
    b.Field("defaultClip", &Animator::defaultClip);
    // Clips are nested lists that need checking, so they are read by hand instead of being bound
    // to the member.
    b.Setter("clips", [](Animator& animator, const nlohmann::json& value, FieldContext&) {
      if (!value.is_array()) throw FieldError("\"clips\" must be a list of clips");
      // Filled on the side and moved in last: if any clip throws, the animator keeps the clips it
      // had.
      Detail::ObjectVector<AnimationClip> clips;
      clips.reserve(value.size());
      for (const auto& clip : value) clips.push_back(ReadClip(clip));
      animator.clips = std::move(clips);
    });
  }
}

// Same registration, into the registry returned by ComponentRegistry::Global().
void RegisterEffectComponents() { RegisterEffectComponents(ComponentRegistry::Global()); }

}  // namespace Engine
