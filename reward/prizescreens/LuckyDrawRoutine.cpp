/*
 * Steps the box around the ring by index modulo itemCount and reports the item of the last step.
 */
#include "reward/prizescreens/LuckyDrawRoutine.h"

#include "platform/engine/Random.h"
#include "platform/routine/Awaitables.h"

// Repeats the index of Run's last move: 30 steps on 8 items give 39 % 8 = 7.
int LuckyDrawRoutine::Outcome(int randomCount, int itemCount) { return (randomCount + SlowSteps - 1) % itemCount; }

int LuckyDrawRoutine::DrawRandomCount() { return Engine::Random::Range(MinRandomCount, MaxRandomCount + 1); }

Engine::Routine LuckyDrawRoutine::Run(int itemCount, int randomCount, MoveTo moveTo, OnResult onResult) {
  // Every draw starts on the first item, wherever the last one stopped.
  moveTo(0);
  for (int i = 0; i < randomCount; ++i) {
    co_await Engine::WaitSeconds(FastStepSeconds);
    moveTo(i % itemCount);
  }
  // Carries on from the fast steps, which ended at randomCount - 1, so no item is skipped.
  for (int step = 0; step < SlowSteps; ++step) {
    co_await Engine::WaitSeconds(SlowDelaySeconds * (step + 1));
    moveTo((randomCount + step) % itemCount);
  }
  co_await Engine::WaitSeconds(PayDelaySeconds);
  onResult(Outcome(randomCount, itemCount));
}
