// The lucky draws' ring animation, shared by both prize centers: a highlight box steps around a
// ring of n items from item 0, 0.1 s a step, for randomCount steps (30 to 49, drawn uniformly),
// then ten slower steps whose waits grow from 0.1 s to 1.0 s, waits 0.5 s and reports the item
// it stopped on, (randomCount + 9) mod n. A whole draw takes 9.0 to 10.9 s of scaled game time
// (a video or a paused game stops it). The routine belongs to the component that starts it: a
// host disabled or destroyed mid-draw ends it, and nothing is reported. Main thread only.
#pragma once

#include "platform/routine/Routine.h"

#include <functional>

class LuckyDrawRoutine {
 public:
  static constexpr int MinRandomCount = 30;
  static constexpr int MaxRandomCount = 49;
  static constexpr int SlowSteps = 10;
  static constexpr double FastStepSeconds = 0.1;
  // The first slow wait, and how much each later one adds.
  static constexpr double SlowDelaySeconds = 0.1;
  static constexpr double PayDelaySeconds = 0.5;

  // The item index the box is moved to, at every step.
  using MoveTo = std::function<void(int itemIndex)>;
  // The item the draw stopped on.
  using OnResult = std::function<void(int itemIndex)>;

  // The item a draw of randomCount steps stops on; itemCount must be at least 1.
  static int Outcome(int randomCount, int itemCount);
  // A step count from the game's random source, uniform over MinRandomCount..MaxRandomCount.
  static int DrawRandomCount();
  // The draw; itemCount must be at least 1 (checked by the caller, which owns the ring).
  static Engine::Routine Run(int itemCount, int randomCount, MoveTo moveTo, OnResult onResult);
};
