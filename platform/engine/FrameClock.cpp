/*
 * Measures the seconds between calls by remembering the last reading, or returns a fixed step
 * without reading the clock.
 */
#include "platform/engine/FrameClock.h"

namespace Engine {

float FrameClock::Tick() {
  if (_step > 0.0) return static_cast<float>(_step);
  const auto now = std::chrono::steady_clock::now();
  if (!_started) {
    _started = true;
    _last = now;
    return 0.0f;
  }
  const double seconds = std::chrono::duration<double>(now - _last).count();
  _last = now;
  return static_cast<float>(seconds);
}

}  // namespace Engine
