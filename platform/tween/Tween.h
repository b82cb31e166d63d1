// Tweens: a value moved from where it is to an end value over a duration, through a getter and
// a setter, with an ease, loops, a delay and callbacks; run by the world's TweenRunner.
//
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.3f)
//       .SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo).OnComplete([] { ... });
//   Tween::To(image.Self(), &Image::Alpha, &Image::SetAlpha, 0.0f, 0.2f);  // bound to a target
//
// A Tween is a small value naming a running tween; it reads as inactive once the tween is
// killed (by itself when it completes, unless SetAutoKill(false)) and every call on it then does
// nothing. Defaults: ease OutQuad, one loop, no delay, scaled time, auto-kill. Callbacks run in
// the TimersAndTweens phase and may kill or start tweens and destroy targets. A tween inside a
// Sequence is driven by the sequence: controlling it directly is refused with a logged error.
// Seconds; main thread only.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/engine/Handle.h"
#include "platform/tween/TweenRunner.h"
#include "platform/tween/TweenValue.h"
#include "platform/tween/ValueTweenCore.h"

namespace Engine {

class Sequence;

class Tween {
 public:
  Tween() = default;

  template <class Getter, class Setter, TweenValue T>
  static Tween To(Getter getter, Setter setter, T endValue, float duration) {
    using Core = Detail::ValueTweenCore<T>;
    return Start(std::make_unique<Core>(typename Core::Getter(std::move(getter)), typename Core::Setter(std::move(setter)),
                                        endValue, duration));
  }

  // A tween of a property of target: getter(Owner&) -> T and setter(Owner&, T) may be member
  // functions (&Image::Alpha, &Image::SetAlpha) or callables. The tween is dropped once the
  // target is gone.
  template <class Owner, class Getter, class Setter, TweenValue T>
  static Tween To(Handle<Owner> target, Getter getter, Setter setter, T endValue, float duration) {
    auto read = [target, getter = std::move(getter)]() -> T {
      Owner* owner = target.Get();
      return owner != nullptr ? static_cast<T>(std::invoke(getter, *owner)) : T{};
    };
    auto write = [target, setter = std::move(setter)](T value) {
      if (Owner* owner = target.Get()) std::invoke(setter, *owner, value);
    };
    return To(std::move(read), std::move(write), endValue, duration).SetTarget(target);
  }

  // Kills the top-level tweens whose target is this object or component; returns how many.
  template <class T>
  static int KillTarget(Handle<T> target, bool complete = false) {
    return KillTargetParts(target.Slot(), target.Generation(), complete);
  }
  static int KillAll(bool complete = false);

  // Settings (fluent). Most take effect at once; delay and loops are meant to be set up front.
  Tween& SetEase(Ease ease, float overshoot = DefaultOvershoot);
  // loops: the number of runs (-1 endless); a count below 1 other than -1 counts as 1.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetDelay(float seconds);
  // true: runs on unscaled time, so time scale 0 does not pause it.
  Tween& SetUpdate(bool unscaledTime);
  Tween& SetAutoKill(bool autoKill);
  // The end value counts from the start value ("rotate by -360", "move up by 10").
  Tween& SetRelative(bool relative = true);
  template <class T>
  Tween& SetTarget(Handle<T> target) {
    if (Detail::TweenCore* core = Core()) {
      core->hasTarget = true;
      core->target = Handle<WorldObject>::FromParts(target.Slot(), target.Generation());
    }
    return *this;
  }
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  // After every loop, the last included.
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // Control.
  void Play();
  void Pause();
  void PlayForward();
  void PlayBackwards();
  // Back to the start state and playing forward again (its start values are not read again).
  void Restart();
  // Back to the start state, paused.
  void Rewind();
  // To the end at once (finite tweens), firing the callbacks on the way.
  void Complete();
  // Moves to this time (delay included) and pauses or plays.
  void Goto(float seconds, bool andPlay = false);
  void Kill(bool complete = false);

  bool IsActive() const { return Core() != nullptr; }
  bool IsPlaying() const;
  bool IsComplete() const;
  // Time since the start, delay included (0 before the first step).
  float Elapsed() const;
  // One loop, or delay and all loops (infinite for endless loops).
  float Duration(bool includeLoops = false) const;

  TweenId Id() const { return _id; }
  friend bool operator==(const Tween&, const Tween&) = default;

 protected:
  friend class Sequence;
  explicit Tween(TweenId id) : _id(id) {}
  static Tween Start(std::unique_ptr<Detail::TweenCore> core);
  Detail::TweenCore* Core() const;
  // Core() for control calls: null (and an error logged) for a tween inside a sequence.
  Detail::TweenCore* Controllable(const char* operation) const;
  static TweenRunner* Runner();
  static int KillTargetParts(std::uint32_t slot, std::uint64_t generation, bool complete);

  TweenId _id;
};

}  // namespace Engine
