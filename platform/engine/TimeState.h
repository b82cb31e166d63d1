// The clocks of one world, advanced once per frame by World::RunFrame. Seconds throughout:
// float for frame times, double for clocks.
#pragma once

#include <chrono>
#include <cstdint>

namespace Engine {

struct TimeState {
  float deltaTime = 0.0f;          // scaled, clamped to the maximum; fixed step inside FixedSteps
  float unscaledDeltaTime = 0.0f;  // the real frame time as handed in
  float timeScale = 1.0f;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 0.1f;
  double time = 0.0;          // scaled seconds since the world started
  double unscaledTime = 0.0;  // real frame times summed
  double fixedTime = 0.0;     // scaled seconds of fixed steps taken
  double virtualRealtime = 0.0;
  double fixedAccumulator = 0.0;
  std::uint64_t frameCount = 0;  // frames completed
  bool inFixedStep = false;
  bool wallClockRealtime = false;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

}  // namespace Engine
