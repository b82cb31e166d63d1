// The device's own wall clock, the one the player can set: read by the reward layer through
// Now() alone, so tests can put the device on another date. The engine's device time underneath
// (the system clock, or a headless run's virtual clock). Main thread only.
#pragma once

#include <chrono>
#include <functional>

class DeviceClock {
 public:
  using Source = std::function<std::chrono::system_clock::time_point()>;

  static std::chrono::system_clock::time_point Now();
  // Reads `source` from now on; an empty one goes back to the system clock.
  static void SetSource(Source source);
};
