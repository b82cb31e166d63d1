// The return type of a routine: a C++20 coroutine hosted by a component and resumed by the
// world's routine runner (see RoutineRunner.h) in the Routines phase of a frame.
//
//   Routine Blink(Image& image) {
//     for (int i = 0; i < 3; ++i) { image.SetEnabled(false); co_await WaitSeconds(0.2); ... }
//   }
//   StartRoutine(*this, Blink(image));
//
// A routine may co_await another Routine: the inner one starts at once, and the outer one goes on
// when it ends (in the same frame); an exception escaping the inner one comes out of the
// co_await. A Routine does nothing until it is started or awaited; destroying one that was never
// started frees it. Main thread only.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/routine/RoutineState.h"

namespace Engine {

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using FrameHandle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(FrameHandle frame) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Detail::RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;  // the awaiting routine, for a nested one
    std::exception_ptr exception;

    Routine get_return_object() noexcept { return Routine(FrameHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    // Nested: kept for the awaiting routine; outermost: logged as an error, and the routine ends.
    void unhandled_exception() noexcept;
  };

  struct ChildAwaiter {
    FrameHandle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(FrameHandle parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      if (child.promise().state != nullptr) child.promise().state->leaf = child;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().exception) std::rethrow_exception(child.promise().exception);
    }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (_frame) _frame.destroy();
      _frame = std::exchange(other._frame, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (_frame) _frame.destroy();
  }

  bool IsValid() const { return static_cast<bool>(_frame); }
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{_frame}; }
  // Hands the frame to a new owner (the runner).
  FrameHandle Release() noexcept { return std::exchange(_frame, {}); }

 private:
  explicit Routine(FrameHandle frame) : _frame(frame) {}
  FrameHandle _frame;
};

}  // namespace Engine
