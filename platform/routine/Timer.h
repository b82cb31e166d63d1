// One-shot timers: the callback runs once, in the TimersAndTweens phase of the first frame whose
// clock has reached the deadline. Scaled timers stand still while the time scale is 0; unscaled
// ones count the frame times handed to the world. A timer bound to a host component is dropped
// silently once the host is destroyed or disabled. Exceptions from callbacks are logged. The
// handle is a small value; Cancel() on a fired or cancelled timer does nothing. Seconds; main
// thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Handle.h"

namespace Engine {

class Component;

class Timer {
 public:
  enum class Clock { Scaled, Unscaled };

  static Timer Start(double seconds, std::function<void()> onComplete, Clock clock = Clock::Scaled,
                     Handle<Component> host = {});

  Timer() = default;
  void Cancel() const;
  bool IsPending() const;
  // Seconds left on the timer's clock; 0 when not pending.
  double Remaining() const;
  std::uint64_t Id() const { return _id; }

 private:
  explicit Timer(std::uint64_t id) : _id(id) {}
  std::uint64_t _id = 0;
};

}  // namespace Engine
