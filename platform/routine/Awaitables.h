// What a Routine can co_await besides another Routine and a Completion. Every wait resumes in
// the Routines phase of a later frame, never in the frame it began. Seconds; main thread only.
//   co_await WaitSeconds(0.5);        // scaled game time: stands still while the time scale is 0
//   co_await WaitRealSeconds(0.5);    // unscaled time (the frame times handed to the world)
//   co_await NextFrame();
//   co_await WaitUntil([&] { return done; });  // true already: goes on without waiting
#pragma once

#include <functional>

#include "platform/routine/Routine.h"

namespace Engine {

class WaitAwaiter {
 public:
  explicit WaitAwaiter(Detail::RoutineWait wait) : _wait(std::move(wait)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::FrameHandle frame) {
    Detail::Suspend(frame.promise().state, frame, std::move(_wait));
  }
  void await_resume() const noexcept {}

 private:
  Detail::RoutineWait _wait;
};

class ConditionAwaiter {
 public:
  explicit ConditionAwaiter(std::function<bool()> condition) : _condition(std::move(condition)) {}
  bool await_ready() const { return !_condition || _condition(); }
  void await_suspend(Routine::FrameHandle frame);
  void await_resume() const noexcept {}

 private:
  std::function<bool()> _condition;
};

WaitAwaiter WaitSeconds(double seconds);
WaitAwaiter WaitRealSeconds(double seconds);
WaitAwaiter NextFrame();
ConditionAwaiter WaitUntil(std::function<bool()> condition);

}  // namespace Engine
