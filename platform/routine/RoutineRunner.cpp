/*
 * Owns the frames of started routines and drives them from two places: Start runs a routine up to
 * its first wait, and a pass in each frame resumes those whose wait is over. Stopping, a lost host
 * and a normal end all go through End, which destroys the frame but leaves the state in the list.
 * Compact removes such states only when no routine is being resumed or ended, because user code
 * run by either may call back into the runner.
 */
#include "platform/routine/RoutineRunner.h"

#include <algorithm>
#include <atomic>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {

namespace {

// Ids are unique across worlds, so a handle from an earlier world never names a new routine.
std::atomic<std::uint64_t> nextRoutineId{1};

// Float frame times summed into a double clock can fall a hair short of a whole wait.
constexpr double ClockTolerance = 1e-6;

// Null when there is no current world or it has no runner; handles then read as not running, and
// stopping them does nothing.
RoutineRunner* CurrentRunner() {
  World* world = World::TryCurrent();
  return world != nullptr ? world->FindService<RoutineRunner>() : nullptr;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
  const RoutineRunner* runner = CurrentRunner();
  return runner != nullptr && runner->IsRunning(*this);
}

void RoutineHandle::Stop() const {
  if (RoutineRunner* runner = CurrentRunner()) runner->Stop(*this);
}

RoutineRunner::RoutineRunner(World& world)
    : _world(world),
      _hook(world.AddFrameHook(FramePhase::Routines, [this] { Pass(); }, HookOrder)),
      _disabled(world.OnComponentDisabled([this](Component& component) { StopAll(component); })) {}

RoutineRunner::~RoutineRunner() {
  // Never lowered again, so a Compact() reached from a local's destructor cannot shrink the list
  // under this loop.
  ++_depth;
  // Index loop: a destroyed frame's locals may start routines on their way out.
  for (std::size_t i = 0; i < _routines.size(); ++i) End(*_routines[i]);
}

RoutineHandle RoutineRunner::Start(Component& host, Routine routine) {
  if (!routine.IsValid()) return {};
  if (!host.IsActiveAndEnabled()) {
    Log::Error("cannot start a routine on " + host.TypeName() + " of \"" + host.GetGameObject().Name() +
               "\": it is not active and enabled");
    return {};
  }
  auto state = std::make_unique<State>();
  state->id = nextRoutineId.fetch_add(1);
  state->host = host.Self();
  // Remembered to catch a disable followed by an enable: if the count was 3 here and is 4 at a
  // later pass, the routine ends although its host is enabled.
  state->hostDisableCount = host.DisableCount();
  const Routine::FrameHandle frame = routine.Release();
  frame.promise().state = state.get();
  state->root = frame;
  state->leaf = frame;
  State& started = *state;
  // Made before the first step, since a routine that ends without waiting may have its state freed
  // by Compact() below.
  const RoutineHandle handle(started.id);
  // Listed before it runs, so that code in its first step can already find and stop it. The
  // reference stays good if the list grows, because the list holds pointers.
  _routines.push_back(std::move(state));
  Resume(started);
  Compact();
  return handle;
}

void RoutineRunner::Stop(RoutineHandle routine) {
  if (State* state = FindState(routine.Id())) {
    End(*state);
    Compact();
  }
}

void RoutineRunner::StopAll(const Component& host) {
  bool any = false;
  // Goes by index because End may run destructors that start routines and so reallocate the list.
  for (std::size_t i = 0; i < _routines.size(); ++i) {
    State& state = *_routines[i];
    if (state.root && state.host.Get() == &host) {
      End(state);
      any = true;
    }
  }
  if (any) Compact();
}

bool RoutineRunner::IsRunning(RoutineHandle routine) const {
  const State* state = FindState(routine.Id());
  return state != nullptr && state->root && !state->finished && !state->stopRequested;
}

std::size_t RoutineRunner::RunningCount() const {
  return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(), [](const auto& state) {
    return state->root && !state->finished && !state->stopRequested;
  }));
}

RoutineRunner::State* RoutineRunner::FindState(std::uint64_t id) const {
  if (id == 0) return nullptr;
  for (const auto& state : _routines) {
    if (state->id == id) return state.get();
  }
  return nullptr;
}

void RoutineRunner::Pass() {
  ++_depth;
  // Routines started during the pass are appended beyond this count and left for the next pass.
  const std::size_t count = _routines.size();
  for (std::size_t i = 0; i < count; ++i) {
    State& state = *_routines[i];
    if (!state.root || state.finished) continue;
    const Component* host = state.host.Get();
    if (host == nullptr || !host->IsActiveAndEnabled() || host->DisableCount() != state.hostDisableCount) {
      End(state);
      continue;
    }
    if (IsDue(state)) Resume(state);
  }
  --_depth;
  Compact();
}

bool RoutineRunner::IsDue(State& state) {
  using Kind = Detail::RoutineWait::Kind;
  Detail::RoutineWait& wait = state.wait;
  const TimeState& time = _world.Time();
  if (time.frameCount < wait.earliestFrame) return false;
  switch (wait.kind) {
    case Kind::NextFrame: return true;
    // A wait until 10.5 is over at a clock of 10.4999995, as the tolerance makes up for the
    // missing half microsecond.
    case Kind::ScaledTime: return time.time + ClockTolerance >= wait.until;
    case Kind::RealTime: return time.unscaledTime + ClockTolerance >= wait.until;
    case Kind::Condition:
      try {
        return wait.condition();
      } catch (const std::exception& error) {
        Log::Error(std::string("routine condition threw; the routine ends: ") + error.what());
      } catch (...) {
        Log::Error("routine condition threw; the routine ends");
      }
      // The routine is suspended here, so its frame is destroyed at once; returning false keeps
      // Pass from resuming it.
      End(state);
      return false;
    case Kind::Completion:
      if (!wait.completion->IsDone()) return false;
      // Seen done first in frame 7, the wait ends in frame 8, as 7 > 7 is false.
      if (wait.noticedFrame == Detail::RoutineWait::NotNoticed) wait.noticedFrame = time.frameCount;
      return time.frameCount > wait.noticedFrame;
  }
  return false;
}

void RoutineRunner::Resume(State& state) {
  // Cleared before resuming, because the routine writes its next wait into the same field while it
  // runs.
  state.wait = {};
  state.running = true;
  ++_depth;
  state.leaf.resume();
  --_depth;
  state.running = false;
  if (state.finished || state.stopRequested) End(state);
}

void RoutineRunner::End(State& state) {
  // A frame cannot be destroyed while it executes, so the request is kept and Resume calls End
  // again once control is back.
  if (state.running) {
    state.stopRequested = true;
    return;
  }
  state.finished = true;
  state.wait = {};
  // Emptied before the destroy, so an End reached again from a local's destructor finds no frame
  // to destroy twice.
  if (const std::coroutine_handle<> root = std::exchange(state.root, {})) {
    ++_depth;
    root.destroy();
    --_depth;
  }
}

void RoutineRunner::Compact() {
  if (_depth > 0) return;
  // The stable partition keeps the remaining routines in start order, which is the order Pass
  // resumes them in.
  const auto alive = std::stable_partition(_routines.begin(), _routines.end(),
                                           [](const auto& state) { return static_cast<bool>(state->root); });
  if (alive == _routines.end()) return;
  // Moved out first: destroying a state may run user destructors that start new routines.
  std::vector<std::unique_ptr<State>> ended(std::make_move_iterator(alive), std::make_move_iterator(_routines.end()));
  _routines.erase(alive, _routines.end());
}

RoutineHandle StartRoutine(Component& host, Routine routine) {
  return World::Current().Service<RoutineRunner>().Start(host, std::move(routine));
}

void StopRoutine(RoutineHandle routine) { routine.Stop(); }

void StopAllRoutines(const Component& host) {
  if (RoutineRunner* runner = CurrentRunner()) runner->StopAll(host);
}

}  // namespace Engine
