// A result that arrives later (an HTTP response, a loaded asset): the producer calls Complete()
// once, from any thread; a Routine co_awaits the Completion and gets the value, resuming on the
// main thread in the frame after the routine runner first sees it done (at once if it was done
// before the await). Copies share one state. A second Complete() is ignored and returns false.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/routine/Routine.h"

namespace Engine {

template <class T = void>
class Completion {
  using Stored = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  struct State final : Detail::CompletionFlag {
    bool IsDone() const noexcept override { return done.load(std::memory_order_acquire); }
    std::mutex mutex;
    std::optional<Stored> value;
    std::atomic<bool> done{false};
  };

 public:
  Completion() : _state(std::make_shared<State>()) {}

  template <class U = T>
    requires(!std::is_void_v<U>)
  bool Complete(U value) {
    return Finish(Stored(std::move(value)));
  }
  template <class U = T>
    requires std::is_void_v<U>
  bool Complete() {
    return Finish(Stored{});
  }

  bool IsDone() const noexcept { return _state->IsDone(); }
  // Only once IsDone().
  template <class U = T>
    requires(!std::is_void_v<U>)
  const U& Value() const {
    return *_state->value;
  }

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->IsDone(); }
    void await_suspend(Routine::FrameHandle frame) {
      Detail::RoutineWait wait;
      wait.kind = Detail::RoutineWait::Kind::Completion;
      wait.completion = state;
      Detail::Suspend(frame.promise().state, frame, std::move(wait));
    }
    T await_resume() const {
      if constexpr (!std::is_void_v<T>) return *state->value;
    }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{_state}; }

 private:
  bool Finish(Stored value) {
    const std::lock_guard lock(_state->mutex);
    if (_state->IsDone()) return false;
    _state->value.emplace(std::move(value));
    _state->done.store(true, std::memory_order_release);
    return true;
  }

  std::shared_ptr<State> _state;
};

}  // namespace Engine
