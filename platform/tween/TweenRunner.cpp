/*
 * Owns the tween cores in a table of slots and steps the playing ones once a frame. Pass walks the
 * active list, Advance works out the new position, and Jump moves the core and lets AfterMove end
 * it if it completed. Killing only marks a core and queues its slot in _dead. Code that still uses
 * cores while callbacks may run raises _depth, and calls FreeDead after lowering it again, so a
 * tween can be killed from its own callback.
 */
#include "platform/tween/TweenRunner.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/tween/SequenceCore.h"

namespace Engine {

namespace {

// Unique across worlds, so a tween handle from an earlier world never names a new tween.
std::atomic<std::uint64_t> nextGeneration{1};

}  // namespace

TweenRunner::TweenRunner(World& world)
    : _world(world), _hook(world.AddFrameHook(FramePhase::TimersAndTweens, [this] { Pass(); }, HookOrder)) {
  // Room for a busy frame's ends from the start, so the two swapped lists do not grow in play.
  _dead.reserve(DeadListRoom);
  _freeing.reserve(DeadListRoom);
}

TweenRunner::~TweenRunner() {
  // Free without callbacks: the world is going away.
  ++_depth;
  _slots.clear();
}

TweenId TweenRunner::Add(std::unique_ptr<Detail::TweenCore> tween) {
  std::uint32_t slot = 0;
  if (!_freeSlots.empty()) {
    slot = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  tween->slot = slot;
  _slots[slot].core = std::move(tween);
  // A new generation for each Add makes ids of the slot's former tween fail in Find. Counting
  // starts at 1, which leaves 0 to mean no tween.
  _slots[slot].generation = nextGeneration.fetch_add(1);
  _active.push_back(slot);
  return {slot, _slots[slot].generation};
}

Detail::TweenCore* TweenRunner::Find(TweenId id) const {
  if (id.generation == 0 || id.slot >= _slots.size()) return nullptr;
  const Slot& slot = _slots[id.slot];
  // A killed core may still sit in its slot until the next free pass, but it already reads as
  // gone.
  if (slot.generation != id.generation || !slot.core || slot.core->killed) return nullptr;
  return slot.core.get();
}

std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(_active.begin(), _active.end(), [this](std::uint32_t slot) {
    const auto& core = _slots[slot].core;
    return core && !core->killed && !core->nested;
  }));
}

void TweenRunner::Pass() {
  ++_depth;
  const TimeState& time = _world.Time();
  const double scaled = time.deltaTime;
  const double unscaled = time.unscaledDeltaTime;
  // Taken before the loop, so tweens started by callbacks during this pass take their first step
  // in the next one.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    Detail::TweenCore* tween = _slots[_active[i]].core.get();
    if (tween == nullptr || tween->killed || tween->nested) continue;
    // Tested before the playing flag, so a paused tween whose target is gone is dropped too.
    if (!tween->TargetAlive()) {
      Drop(*tween);
      continue;
    }
    if (!tween->playing) continue;
    const double delta = tween->unscaled ? unscaled : scaled;
    // At time scale 0 the scaled delta is 0 and those tweens stand still, while unscaled ones go
    // on.
    if (delta <= 0.0) continue;
    Advance(*tween, delta);
  }
  --_depth;
  FreeDead();
}

void TweenRunner::Advance(Detail::TweenCore& tween, double delta) {
  // Done at the first step rather than in Add, since loops and sequence layout are set after the
  // tween is added.
  if (!tween.checked) {
    tween.checked = true;
    if (tween.IsEndlessOfZeroLength()) {
      Log::Error("tween refused: an endless loop of zero length would never end; killed");
      Drop(tween);
      return;
    }
  }
  // A new tween is at -1; counting that as 0 makes a first step of 0.016 land on 0.016 rather than
  // -0.984.
  double position = std::max(0.0, tween.Position());
  if (tween.backwards) {
    position -= delta;
    // Playing back stops at the start and pauses there; the tween is not killed, so it can be
    // played again.
    if (position <= 0.0) {
      position = 0.0;
      tween.playing = false;
    }
  } else {
    position += delta;
  }
  Jump(tween, position);
}

void TweenRunner::Jump(Detail::TweenCore& tween, double position) {
  ++_depth;
  try {
    tween.Goto(position);
  } catch (const std::exception& error) {
    Log::Error(std::string("tween dropped: its getter or setter threw: ") + error.what());
    Drop(tween);
  } catch (...) {
    Log::Error("tween dropped: its getter or setter threw");
    Drop(tween);
  }
  // The raised _depth keeps the core in memory up to here, even if a callback killed it during the
  // move.
  if (!tween.killed && !tween.nested) AfterMove(tween);
  --_depth;
  FreeDead();
}

void TweenRunner::AfterMove(Detail::TweenCore& tween) {
  if (!tween.IsComplete() || tween.backwards) return;
  if (tween.autoKill) {
    Kill(tween, false);
  } else {
    // Without auto-kill the tween rests at its end, ready for Restart or PlayBackwards.
    tween.playing = false;
  }
}

void TweenRunner::Kill(Detail::TweenCore& tween, bool complete) {
  if (tween.killed) return;
  ++_depth;
  if (complete && std::isfinite(tween.FullDuration()) && !tween.IsComplete()) {
    // A killed tween is not moved again, so mark it only after its last move.
    const bool autoKill = tween.autoKill;
    // Off during the jump, so that AfterMove does not kill the tween from inside it and the kill
    // happens below.
    tween.autoKill = false;
    Jump(tween, tween.FullDuration());
    tween.autoKill = autoKill;
  }
  // A callback may have killed the tween during the jump; testing again keeps the kill callback
  // from firing twice.
  if (!tween.killed) {
    // Marked before the callback runs, so a Kill of the same tween from inside it finds nothing to
    // do.
    MarkDead(tween);
    tween.Fire(&Detail::TweenCore::Callbacks::kill);
  }
  --_depth;
  FreeDead();
}

void TweenRunner::Drop(Detail::TweenCore& tween) {
  // Unlike Kill, this fires no kill callback and makes no last move.
  if (!tween.killed) MarkDead(tween);
}

void TweenRunner::MarkDead(Detail::TweenCore& tween) {
  tween.killed = true;
  _dead.push_back(tween.slot);
  if (Detail::SequenceCore* sequence = tween.AsSequence()) {
    for (const auto& entry : sequence->Entries()) {
      // Inner tweens die with their sequence, without kill callbacks of their own. Their slots own
      // them, not the sequence, so they have to be queued here to be freed.
      if (entry.tween != nullptr && !entry.tween->killed) MarkDead(*entry.tween);
    }
  }
}

int TweenRunner::KillTarget(std::uint32_t slot, std::uint64_t generation, bool complete) {
  int killed = 0;
  ++_depth;
  // The size is read on each turn, so tweens added by callbacks meanwhile are visited as well.
  // Those that a callback kills first are skipped and not counted.
  for (std::size_t i = 0; i < _active.size(); ++i) {
    Detail::TweenCore* tween = _slots[_active[i]].core.get();
    if (tween == nullptr || tween->killed || tween->nested || !tween->hasTarget) continue;
    if (tween->target.Slot() == slot && tween->target.Generation() == generation) {
      Kill(*tween, complete);
      ++killed;
    }
  }
  --_depth;
  FreeDead();
  return killed;
}

int TweenRunner::KillAll(bool complete) {
  int killed = 0;
  ++_depth;
  for (std::size_t i = 0; i < _active.size(); ++i) {
    Detail::TweenCore* tween = _slots[_active[i]].core.get();
    if (tween == nullptr || tween->killed || tween->nested) continue;
    Kill(*tween, complete);
    ++killed;
  }
  --_depth;
  FreeDead();
  return killed;
}

void TweenRunner::FreeDeadNow() {
  // Destructors run below may kill more tweens; with _depth raised these wait in _dead for the
  // call at the end.
  ++_depth;
  // Swapped, not copied: both lists keep their capacity, so a steady frame does not allocate.
  _freeing.swap(_dead);
  // A list that grew hands its size to the other, which takes its place at the next swap.
  if (_dead.capacity() < _freeing.capacity()) _dead.reserve(_freeing.capacity());
  // Must come before the slots are released: a destructor's Add may reuse a slot, and a stale
  // entry beside the new one would step that tween twice a frame. Nested tweens leave the list
  // here too, but keep their slots.
  std::erase_if(_active, [this](std::uint32_t slot) {
    const auto& core = _slots[slot].core;
    return !core || core->killed || core->nested;
  });
  for (const std::uint32_t slot : _freeing) {
    // Destroying the tween may run user destructors (captured state) that add tweens.
    std::unique_ptr<Detail::TweenCore> core = std::move(_slots[slot].core);
    _slots[slot].generation = 0;
    _freeSlots.push_back(slot);
    // Comes last, when the slot is already empty and listed as free, so an Add from a destructor
    // can take it.
    core.reset();
  }
  _freeing.clear();
  --_depth;
  if (!_dead.empty()) FreeDead();
}

}  // namespace Engine
