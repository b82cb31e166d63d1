// The state machine shared by value tweens and sequences: where a tween is on its time line
// (delay, then loops of Duration() each), which callbacks have fired, and how it moves to a new
// time. Internal to the tween library; game code uses Tween and Sequence. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/Handle.h"
#include "platform/engine/WorldObject.h"
#include "platform/tween/Ease.h"
#include "platform/engine/ObjectMemory.h"

namespace Engine {

enum class LoopType : std::uint8_t {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // odd loops run back from the end value to the start value
};

namespace Detail {

class SequenceCore;

// Cores and their callback blocks live in the engine's recycled object memory: a steady frame that starts
// tweens allocates nothing for them.
class TweenCore : public ObjectBlockAllocated {
 public:
  virtual ~TweenCore() = default;
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // One loop, delay not included.
  virtual double Duration() const = 0;
  // The sequence this is, or null: asked whenever a tween dies, so no cast walks the hierarchy.
  virtual SequenceCore* AsSequence() { return nullptr; }
  // Delay and every loop; infinite for endless loops.
  double FullDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + loops * Duration();
  }
  bool IsEndlessOfZeroLength() const { return loops < 0 && Duration() <= 0.0; }
  bool TargetAlive() const { return !hasTarget || target.IsAlive(); }

  // Moves to this time since the start (delay included; negative: before the start), firing the
  // callbacks passed on the way. Moving to where it already is does nothing.
  void Goto(double time);
  bool IsComplete() const { return completeFired; }
  // Time since the start, delay included; -1 before the first step.
  double Position() const { return _position; }

  struct Callbacks : ObjectBlockAllocated {
    std::function<void()> start, update, stepComplete, complete, kill;
  };
  using CallbackSlot = std::function<void()> Callbacks::*;

  // Runs a callback, logging what escapes it.
  static void Run(const std::function<void()>& callback);
  // Runs one of this tween's callbacks; the callback may replace itself meanwhile.
  void Fire(CallbackSlot slot);
  // Callbacks live apart from the stepping state: most tweens have none, and a small core keeps
  // thousands of tweens in the cache.
  Callbacks& EditCallbacks() {
    if (!_callbacks) _callbacks = std::make_unique<Callbacks>();
    return *_callbacks;
  }

  // Settings.
  float delay = 0.0f;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float overshoot = DefaultOvershoot;
  bool unscaled = false;
  bool autoKill = true;
  bool relative = false;  // value tweens: the end value is added to the start value
  bool hasTarget = false;
  Handle<WorldObject> target;

  // Run state, kept by the runner.
  std::uint32_t slot = 0;
  bool playing = true;
  bool backwards = false;
  bool killed = false;
  bool nested = false;  // inside a sequence: moved by it, not by the runner
  bool checked = false;

 protected:
  // First entry past the delay: read start values (sequences: lock their layout).
  virtual void Begin() {}
  // Show the state at eased progress e of the current loop (0 start value, 1 end value).
  virtual void Apply(double e) = 0;
  // Back before the start: show the start state.
  virtual void Reset() = 0;

 private:
  void ApplyPhase(std::int64_t loop, double raw);
  std::int64_t LoopAt(double position, double duration, double full, double* raw) const;

  std::unique_ptr<Callbacks> _callbacks;
  double _position = -1.0;
  std::int64_t _loop = 0;  // the loop _position is in
  bool startFired = false;
  bool completeFired = false;
};

}  // namespace Detail
}  // namespace Engine
