// Time scale 0 (a full-screen ad) pauses everything on scaled time, and nothing on unscaled time.
#include "platform/routine/Awaitables.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/routine/Timer.h"
#include "tests/platform/tween/TweenFixture.h"

namespace Engine {
namespace {

class Host : public Component {};

TEST_F(TweenTest, TimeScaleZeroPausesScaledTweensTimersAndRoutinesOnly) {
  Host& host = GameObject::Create("host").AddComponent<Host>();
  float scaledTween = 0, realTween = 0;
  Linear(scaledTween, 1, 0.25f);
  Linear(realTween, 1, 0.25f).SetUpdate(true);
  Timer::Start(0.125, Note("scaled timer"));
  Timer::Start(0.125, Note("real timer"), Timer::Clock::Unscaled);
  // The closure must outlive both routines: a coroutine copies its parameter into its own frame
  // but reaches the captured this through the lambda object, here a local that lasts until the
  // test ends.
  auto routine = [this](bool real) -> Routine {
    if (real) {
      co_await WaitRealSeconds(0.125);
    } else {
      co_await WaitSeconds(0.125);
    }
    Note(real ? "real routine" : "scaled routine")();
  };
  StartRoutine(host, routine(false));
  StartRoutine(host, routine(true));

  Time::SetTimeScale(0.0f);
  // Six frames are 0.375 real seconds, enough for the 0.125 waits and the 0.25 tween on unscaled
  // time.
  Frames(6);
  EXPECT_EQ(scaledTween, 0.0f);
  EXPECT_EQ(realTween, 1.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"real routine@2", "real timer@2"}));
  Time::SetTimeScale(1.0f);
  Frames(2);
  // Only frames 7 and 8 added scaled time: 0.125 of 0.25 seconds is half way.
  EXPECT_EQ(scaledTween, 0.5f);
  EXPECT_EQ(events, (std::vector<std::string>{"real routine@2", "real timer@2", "scaled routine@8", "scaled timer@8"}));
}

}  // namespace
}  // namespace Engine
