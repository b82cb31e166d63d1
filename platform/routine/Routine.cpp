/*
 * Links a suspended frame to the state the runner reads: a wait is stored there together with the
 * frame that asked for it, and that frame is the one resumed later. A frame that ends passes
 * control to the frame awaiting it, or else marks the state finished. Exceptions split the same
 * way, between the awaiting frame and the log.
 */
#include "platform/routine/Routine.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/routine/Awaitables.h"

namespace Engine {

namespace {

std::string HostName(const Detail::RoutineState* state) {
  if (state == nullptr) return "no host";
  const Component* host = state->host.Get();
  return host != nullptr ? host->TypeName() + " on \"" + host->GetGameObject().Name() + "\"" : "a destroyed host";
}

Detail::RoutineWait Timed(Detail::RoutineWait::Kind kind, double seconds) {
  Detail::RoutineWait wait;
  wait.kind = kind;
  const TimeState& time = World::Current().Time();
  // The clock is read when the awaitable is made, not when it is awaited: at time 10.0,
  // WaitSeconds(0.5) stores 10.5.
  wait.until = (kind == Detail::RoutineWait::Kind::ScaledTime ? time.time : time.unscaledTime) + seconds;
  return wait;
}

}  // namespace

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(FrameHandle frame) noexcept {
  promise_type& promise = frame.promise();
  if (promise.continuation) {
    if (promise.state != nullptr) promise.state->leaf = promise.continuation;
    // Control moves straight into the parent, within the same resume() call of the runner.
    return promise.continuation;
  }
  if (promise.state != nullptr) promise.state->finished = true;
  // The outermost frame stays suspended at its end, so the runner can still destroy it.
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
  if (continuation) {
    exception = std::current_exception();
    return;
  }
  std::string what = "unknown exception";
  try {
    // Rethrown only to learn its type.
    throw;
  } catch (const std::exception& error) {
    what = error.what();
  } catch (...) {
  }
  Log::Error("routine of " + HostName(state) + " ended by an exception: " + what);
}

void Detail::Suspend(RoutineState* state, std::coroutine_handle<> frame, RoutineWait wait) {
  if (state == nullptr) {
    Log::Error("a routine waited without being started by StartRoutine; it will never resume");
    return;
  }
  const World& world = World::Current();
  // frameCount counts finished frames: a wait begun inside frame 7 gets 8 and skips the current
  // pass, while one begun between frames gets 7 and may end in the coming frame.
  wait.earliestFrame = world.Time().frameCount + (world.InFrame() ? 1 : 0);
  state->wait = std::move(wait);
  state->leaf = frame;
}

void ConditionAwaiter::await_suspend(Routine::FrameHandle frame) {
  Detail::RoutineWait wait;
  wait.kind = Detail::RoutineWait::Kind::Condition;
  wait.condition = std::move(_condition);
  Detail::Suspend(frame.promise().state, frame, std::move(wait));
}

WaitAwaiter WaitSeconds(double seconds) { return WaitAwaiter(Timed(Detail::RoutineWait::Kind::ScaledTime, seconds)); }

WaitAwaiter WaitRealSeconds(double seconds) {
  return WaitAwaiter(Timed(Detail::RoutineWait::Kind::RealTime, seconds));
}

WaitAwaiter NextFrame() { return WaitAwaiter(Detail::RoutineWait{}); }

ConditionAwaiter WaitUntil(std::function<bool()> condition) { return ConditionAwaiter(std::move(condition)); }

}  // namespace Engine
