// Owns and advances the tweens of one world (World::Service<TweenRunner>()) in the
// TimersAndTweens phase. Each frame every playing top-level tween moves by the scaled frame time
// (nothing at time scale 0) or, when set to unscaled, the real one. A tween whose target is gone
// is dropped without being stepped and without callbacks. Killed tweens are marked at once and
// freed after the pass; tweens made during a pass first move in the next frame. An endless loop
// of zero length is refused when it would first step: logged as an error and killed. Steps
// allocate nothing. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Signal.h"
#include "platform/tween/TweenCore.h"

namespace Engine {

class World;

// Names one tween of the current world: {slot, generation}; a freed slot never matches again.
struct TweenId {
  std::uint32_t slot = 0;
  std::uint64_t generation = 0;
  friend bool operator==(TweenId, TweenId) = default;
};

class TweenRunner {
 public:
  static constexpr int HookOrder = 0;

  explicit TweenRunner(World& world);
  ~TweenRunner();
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  TweenId Add(std::unique_ptr<Detail::TweenCore> tween);
  // Null for a tween that was killed or never existed.
  Detail::TweenCore* Find(TweenId id) const;
  // With complete, a finite tween first jumps to its end (its callbacks fire).
  void Kill(Detail::TweenCore& tween, bool complete);
  // Kills every top-level tween whose target is this object; returns how many.
  int KillTarget(std::uint32_t slot, std::uint64_t generation, bool complete);
  int KillAll(bool complete);
  // Moves a tween now (Goto, Complete, Rewind...) under the same rules as a pass.
  void Jump(Detail::TweenCore& tween, double position);
  // The tween now belongs to a sequence.
  void Nest(Detail::TweenCore& tween) { tween.nested = true; }

  std::size_t ActiveCount() const;

 private:
  struct Slot {
    std::unique_ptr<Detail::TweenCore> core;
    std::uint64_t generation = 0;
  };

  void Pass();
  void Advance(Detail::TweenCore& tween, double delta);
  void AfterMove(Detail::TweenCore& tween);
  void Drop(Detail::TweenCore& tween);
  void MarkDead(Detail::TweenCore& tween);
  // Frees the tweens killed since, unless a pass or a move is running; inline because every
  // step of every tween ends with it and there is rarely anything to free.
  void FreeDead() {
    if (_depth <= 0 && !_dead.empty()) FreeDeadNow();
  }
  void FreeDeadNow();

  static constexpr std::size_t DeadListRoom = 64;

  World& _world;
  std::vector<Slot> _slots;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _active;  // top-level tweens in start order
  std::vector<std::uint32_t> _dead;
  std::vector<std::uint32_t> _freeing;
  int _depth = 0;
  Connection _hook;
};

}  // namespace Engine
