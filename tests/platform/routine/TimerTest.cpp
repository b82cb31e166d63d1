/*
 * Checks one-shot timers by stepping a World and noting the frame in which each callback fires.
 * Timer::Start takes a delay, a callback, and optionally a clock and a host component; the Timer
 * it returns can cancel, tell whether it is pending and give the time left. Due timers fire during
 * a frame, in the order they were started. PendingCount on the world's TimerRunner shows that
 * fired, cancelled and dropped timers are not left behind.
 */
#include "platform/routine/Timer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "platform/routine/TimerRunner.h"

namespace Engine {
namespace {

class Host : public Component {};

constexpr float Step = 0.0625f;

class TimerTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> fired;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(Step);
  }
  // The name is captured by value because the callback runs long after the argument is gone; the
  // frame number is read when it fires, not when it is made.
  std::function<void()> Note(std::string name) {
    return [this, name] { fired.push_back(name + "@" + std::to_string(Time::FrameCount() + 1)); };
  }
};

TEST_F(TimerTest, FiresOnceAtTheDeadlineOnItsClock) {
  Timer::Start(0.5, Note("scaled"));
  Timer::Start(0.5, Note("unscaled"), Timer::Clock::Unscaled);
  Timer::Start(0, Note("zero"));
  Frames(2);
  // Two frames have passed, so "scaled" still needs six. Frames 3 to 6 add nothing to its clock
  // and it fires in frame 12, while "unscaled" keeps counting and fires in frame 8. The zero delay
  // still waits for the first frame.
  Time::SetTimeScale(0.0f);  // scaled time stands still for four frames
  Frames(4);
  Time::SetTimeScale(1.0f);
  Frames(8);
  EXPECT_EQ(fired, (std::vector<std::string>{"zero@1", "unscaled@8", "scaled@12"}));
  EXPECT_EQ(world.Service<TimerRunner>().PendingCount(), 0u);
}

TEST_F(TimerTest, CancelRemainingAndCallbacksThatStartAndCancelTimers) {
  // Declared before the callback that captures it by reference, and assigned before a frame runs,
  // so the callback cancels the real timer.
  Timer cancelled;
  const Timer first = Timer::Start(0.25, [&] {
    Note("first")();
    // Started inside frame 4, so its four steps count from there and it fires in frame 8.
    Timer::Start(0.25, Note("chained"));
    cancelled.Cancel();
  });
  cancelled = Timer::Start(0.25, Note("cancelled"));
  EXPECT_TRUE(first.IsPending());
  EXPECT_DOUBLE_EQ(first.Remaining(), 0.25);
  Frames(1);
  EXPECT_DOUBLE_EQ(first.Remaining(), 0.1875);
  Frames(3);
  EXPECT_FALSE(first.IsPending());
  EXPECT_EQ(first.Remaining(), 0.0);
  Frames(4);
  // "cancelled" came after "first" in the same pass, so the cancel took effect.
  EXPECT_EQ(fired, (std::vector<std::string>{"first@4", "chained@8"}));
  first.Cancel();  // harmless after firing
}

TEST_F(TimerTest, HostBoundTimersAreDroppedWithTheirHostAndErrorsAreLogged) {
  GameObject& object = GameObject::Create("host");
  Host& host = object.AddComponent<Host>();
  const Timer bound = Timer::Start(0.25, Note("bound"), Timer::Clock::Scaled, host.Self());
  // Fires in frame 2. The exception is logged and neither stops the frame nor keeps the later
  // timers from firing.
  Timer::Start(0.125, [] { throw std::runtime_error("boom"); });
  Timer::Start(0.25, Note("after the throw"));
  Log::ClearRecent();
  Frames(2);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "timer callback threw: boom"));
  GameObject::DestroyImmediate(object.Self());
  Frames(2);
  EXPECT_FALSE(bound.IsPending());
  EXPECT_EQ(fired, (std::vector<std::string>{"after the throw@4"}));
}

TEST_F(TimerTest, TimersDueInOneFrameFireInTheOrderTheyWereStartedWhateverTheirDeadlines) {
  Timer::Start(0.25, Note("a"));
  Timer::Start(0.125, Note("b"), Timer::Clock::Unscaled);
  // 0.2 / 0.0625 is 3.2 steps, so this is first due in frame 4, just like "a" at exactly 4 steps.
  // Start order then decides, across both clocks: a, c, e.
  Timer::Start(0.2, Note("c"));  // due before "a", in the same frame
  Timer::Start(0.0625, Note("d"));
  Timer::Start(0.2, Note("e"), Timer::Clock::Unscaled);
  Frames(4);
  EXPECT_EQ(fired, (std::vector<std::string>{"d@1", "b@2", "a@4", "c@4", "e@4"}));
}

TEST_F(TimerTest, AHostDisabledEvenForAMomentDropsItsTimerAtOnce) {
  GameObject& object = GameObject::Create("host");
  Host& host = object.AddComponent<Host>();
  const Timer bound = Timer::Start(0.125, Note("bound"), Timer::Clock::Scaled, host.Self());
  const Timer free = Timer::Start(0.125, Note("free"));
  host.SetEnabled(false);
  EXPECT_FALSE(bound.IsPending());
  // Only the timer without a host is left; the bound one was removed by the disable itself,
  // without waiting for a frame.
  EXPECT_EQ(world.Service<TimerRunner>().PendingCount(), 1u);
  host.SetEnabled(true);
  EXPECT_FALSE(bound.IsPending());
  EXPECT_EQ(bound.Remaining(), 0.0);
  Frames(4);
  EXPECT_EQ(fired, (std::vector<std::string>{"free@2"}));
  EXPECT_FALSE(free.IsPending());
}

TEST_F(TimerTest, ManyStartedAndCancelledLongTimersLeaveTheShortOnesOnTime) {
  for (int i = 0; i < 500; ++i) {
    Timer::Start(1000.0, Note("never")).Cancel();
    // Ten short timers, at i = 0, 50, ... 450, with delays from 1 to 10 frames. Each fires before
    // the next is started, and the last, started at i = 450, is done well within the remaining 50
    // frames.
    if (i % 50 == 0) Timer::Start(0.0625 * (i / 50 + 1), Note("short" + std::to_string(i / 50)));
    Frames(1);
  }
  ASSERT_EQ(fired.size(), 10u);
  // rfind with position 0 tests for a prefix, so only the name and the order are compared, not the
  // frame.
  for (std::size_t i = 0; i < fired.size(); ++i) EXPECT_EQ(fired[i].rfind("short" + std::to_string(i) + "@", 0), 0u);
  EXPECT_EQ(world.Service<TimerRunner>().PendingCount(), 0u);
}

}  // namespace
}  // namespace Engine
