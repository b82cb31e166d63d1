// Internal bookkeeping shared by Routine, its awaitables and the runner: what a suspended
// routine waits for, and which coroutine frame resumes when that happens. Main thread only.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace Engine::Detail {

// Something another party finishes later (see Completion.h); may be set from any thread.
class CompletionFlag {
 public:
  virtual ~CompletionFlag() = default;
  virtual bool IsDone() const noexcept = 0;
};

struct RoutineWait {
  enum class Kind : std::uint8_t { NextFrame, ScaledTime, RealTime, Condition, Completion };
  static constexpr std::uint64_t NotNoticed = std::numeric_limits<std::uint64_t>::max();

  Kind kind = Kind::NextFrame;
  double until = 0.0;           // ScaledTime / RealTime: the clock reading to reach
  // The first frame (as the world's count of finished frames) that may end the wait: never
  // the frame in which it began.
  std::uint64_t earliestFrame = 0;
  std::function<bool()> condition;
  std::shared_ptr<const CompletionFlag> completion;
  std::uint64_t noticedFrame = NotNoticed;  // Completion: the frame in which it was seen done
};

struct RoutineState {
  std::uint64_t id = 0;
  Handle<Component> host;
  std::uint32_t hostDisableCount = 0;
  std::coroutine_handle<> root;  // owned; null once destroyed
  std::coroutine_handle<> leaf;  // the innermost frame of nested routines, resumed next
  RoutineWait wait;
  bool running = false;        // inside resume(): its frames must not be destroyed now
  bool stopRequested = false;  // stop as soon as it suspends
  bool finished = false;       // ran to its end (or was stopped)
};

// Records the wait in the routine's state and makes frame the one to resume. Logs an error when
// the routine was not started by StartRoutine (state is null): it then never resumes.
void Suspend(RoutineState* state, std::coroutine_handle<> frame, RoutineWait wait);

}  // namespace Engine::Detail
