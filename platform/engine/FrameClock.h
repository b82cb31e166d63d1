// Frame times for a frame loop: measured wall time for a window, or a fixed virtual step for
// headless runs (deterministic and as fast as the machine allows). Seconds.
#pragma once

#include <chrono>

namespace Engine {

class FrameClock {
 public:
  static FrameClock Wall() { return FrameClock(0.0); }
  // step > 0: every Tick() returns step.
  static FrameClock Fixed(double step) { return FrameClock(step); }

  // Seconds since the previous Tick (0 for the first wall tick).
  float Tick();
  bool IsFixed() const { return _step > 0.0; }

 private:
  explicit FrameClock(double step) : _step(step) {}
  double _step = 0.0;
  bool _started = false;
  std::chrono::steady_clock::time_point _last{};
};

}  // namespace Engine
