// The current world's clocks (see TimeState.h), static for convenience. With no world every
// reading is 0 (time scale 1) and SetTimeScale is logged and ignored. Seconds; main thread.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
 public:
  // Scaled frame time; inside the FixedSteps phase it is the fixed step.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float TimeScale();
  // 0 pauses scaled time (and with it fixed steps, scaled timers, tweens and routines);
  // negative values are refused with a logged error.
  static void SetTimeScale(float scale);
  // Scaled seconds since the world started. (Named ScaledTime because a member cannot share
  // its class's name.)
  static double ScaledTime();
  static double UnscaledTime();
  static double FixedTime();
  static double RealtimeSinceStartup();
  static std::uint64_t FrameCount();
  static float FixedDeltaTime();
  static float MaximumDeltaTime();
  static bool InFixedStep();
};

}  // namespace Engine
