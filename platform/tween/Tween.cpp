/*
 * Finds the core behind a tween's id through the current world's runner, then changes or moves it.
 * Settings write straight into the core, even for a tween inside a sequence, while control calls
 * go through Controllable, which refuses those. Moves in time use the runner's Jump rather than
 * the core's Goto, so that exceptions, completion and the freeing of dead cores are handled in one
 * place. Without a runner or a live core, queries give false or 0.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

TweenRunner* Tween::Runner() {
  World* world = World::TryCurrent();
  return world != nullptr ? world->FindService<TweenRunner>() : nullptr;
}

Tween Tween::Start(std::unique_ptr<Detail::TweenCore> core) {
  // The runner takes ownership of the core; the Tween returned holds only its id.
  return Tween(World::Current().Service<TweenRunner>().Add(std::move(core)));
}

Detail::TweenCore* Tween::Core() const {
  const TweenRunner* runner = Runner();
  return runner != nullptr ? runner->Find(_id) : nullptr;
}

Detail::TweenCore* Tween::Controllable(const char* operation) const {
  Detail::TweenCore* core = Core();
  if (core != nullptr && core->nested) {
    Log::Error(std::string("Tween::") + operation + " on a tween inside a sequence; control the sequence instead");
    return nullptr;
  }
  return core;
}

int Tween::KillTargetParts(std::uint32_t slot, std::uint64_t generation, bool complete) {
  TweenRunner* runner = Runner();
  // Generation 0 is turned away here, as it would match tweens whose own target was set from a
  // handle of generation 0.
  return runner != nullptr && generation != 0 ? runner->KillTarget(slot, generation, complete) : 0;
}

int Tween::KillAll(bool complete) {
  TweenRunner* runner = Runner();
  return runner != nullptr ? runner->KillAll(complete) : 0;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (Detail::TweenCore* core = Core()) {
    core->ease = ease;
    core->overshoot = overshoot;
  }
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (Detail::TweenCore* core = Core()) {
    core->loops = loops == -1 ? -1 : std::max(1, loops);
    core->loopType = type;
    // Makes the runner's next Advance test again for an endless loop of zero length, which the new
    // count may have created.
    core->checked = false;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // NaN and infinity become 0, as does a negative delay; an infinite delay would also make
  // FullDuration infinite.
  if (Detail::TweenCore* core = Core()) core->delay = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (Detail::TweenCore* core = Core()) core->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Detail::TweenCore* core = Core()) core->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (Detail::TweenCore* core = Core()) core->relative = relative;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (Detail::TweenCore* core = Core()) core->EditCallbacks().start = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (Detail::TweenCore* core = Core()) core->EditCallbacks().update = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (Detail::TweenCore* core = Core()) core->EditCallbacks().stepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Detail::TweenCore* core = Core()) core->EditCallbacks().complete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (Detail::TweenCore* core = Core()) core->EditCallbacks().kill = std::move(callback);
  return *this;
}

void Tween::Play() {
  if (Detail::TweenCore* core = Controllable("Play")) core->playing = true;
}

void Tween::Pause() {
  if (Detail::TweenCore* core = Controllable("Pause")) core->playing = false;
}

void Tween::PlayForward() {
  if (Detail::TweenCore* core = Controllable("PlayForward")) {
    core->backwards = false;
    core->playing = true;
  }
}

void Tween::PlayBackwards() {
  if (Detail::TweenCore* core = Controllable("PlayBackwards")) {
    core->backwards = true;
    // At 0, or at -1 before the first step, there is nothing to play back, so the tween stays
    // paused.
    core->playing = core->Position() > 0.0;
  }
}

void Tween::Restart() {
  if (Detail::TweenCore* core = Controllable("Restart")) {
    // -1 lies before any delay: Goto restores the start state if the tween had passed its delay,
    // and returns before firing callbacks. The core remembers that it started, so OnStart does not
    // fire a second time.
    Runner()->Jump(*core, -1.0);
    core->backwards = false;
    core->playing = true;
  }
}

void Tween::Rewind() {
  if (Detail::TweenCore* core = Controllable("Rewind")) {
    Runner()->Jump(*core, -1.0);
    core->backwards = false;
    core->playing = false;
  }
}

void Tween::Complete() {
  if (Detail::TweenCore* core = Controllable("Complete")) {
    // Endless loops have an infinite full duration and no end to jump to, so the call leaves them
    // as they are.
    if (std::isfinite(core->FullDuration())) {
      // Must come before the jump: AfterMove ignores a tween that runs backwards, so it would be
      // neither auto-killed nor paused at its end.
      core->backwards = false;
      Runner()->Jump(*core, core->FullDuration());
    }
  }
}

void Tween::Goto(float seconds, bool andPlay) {
  if (Detail::TweenCore* core = Controllable("Goto")) {
    // Set before the jump, because reaching the end may pause the tween again, or kill it and free
    // the core.
    core->playing = andPlay;
    Runner()->Jump(*core, std::max(0.0f, seconds));
  }
}

void Tween::Kill(bool complete) {
  if (Detail::TweenCore* core = Controllable("Kill")) Runner()->Kill(*core, complete);
}

bool Tween::IsPlaying() const {
  const Detail::TweenCore* core = Core();
  // A nested tween may still have its playing flag set, but the sequence moves it, so it does not
  // count as playing.
  return core != nullptr && core->playing && !core->nested;
}

bool Tween::IsComplete() const {
  const Detail::TweenCore* core = Core();
  return core != nullptr && core->IsComplete();
}

float Tween::Elapsed() const {
  const Detail::TweenCore* core = Core();
  return core != nullptr ? static_cast<float>(std::max(0.0, core->Position())) : 0.0f;
}

float Tween::Duration(bool includeLoops) const {
  const Detail::TweenCore* core = Core();
  if (core == nullptr) return 0.0f;
  // With a delay of 0.5 and two loops of 1 second this gives 2.5 with loops and 1 without.
  return static_cast<float>(includeLoops ? core->FullDuration() : core->Duration());
}

}  // namespace Engine
