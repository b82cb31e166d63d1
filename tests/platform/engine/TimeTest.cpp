/*
 * Drives the engine clock with hand-picked frame lengths and reads the results back through the
 * static Time calls. A World has to be alive first, since RunFrame advances the clocks and Time
 * takes no world argument. Each RunFrame scales and clamps its delta, then spends it on fixed
 * steps. FrameClock, which produces such deltas, is tested apart at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/FrameClock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

class FixedCounter : public Component {
 public:
  int steps = 0;
  std::vector<float> seenDeltas;

 protected:
  void FixedUpdate() override {
    ++steps;
    // Inside FixedUpdate the delta reads as the step length, 0.02, whatever the frame's own delta
    // was.
    seenDeltas.push_back(Time::DeltaTime());
  }
};

struct FixedCase {
  const char* name;
  std::vector<float> frames;
  float timeScale;
  int expectedSteps;
};

class EngineFixedStepTest : public ::testing::TestWithParam<FixedCase> {};

TEST_P(EngineFixedStepTest, AccumulatesScaledTimeIntoWholeSteps) {
  const FixedCase& c = GetParam();
  World world;
  auto& counter = GameObject::Create("physics").AddComponent<FixedCounter>();
  Time::SetTimeScale(c.timeScale);
  for (float dt : c.frames) world.RunFrame(dt);
  EXPECT_EQ(counter.steps, c.expectedSteps);
  for (float seen : counter.seenDeltas) EXPECT_FLOAT_EQ(seen, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EngineFixedStepTest,
    ::testing::Values(FixedCase{"ExactSteps", {0.02f, 0.02f, 0.02f}, 1.0f, 3},
                      FixedCase{"SixtyFpsCarriesTheRemainder", {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f}, 1.0f, 5},
                      FixedCase{"ShortFramesWaitForAWholeStep", {0.005f, 0.005f, 0.005f}, 1.0f, 0},
                      FixedCase{"LongFrameIsClampedToFiveSteps", {2.0f}, 1.0f, 5},
                      FixedCase{"HalfTimeScale", {0.02f, 0.02f, 0.02f, 0.02f}, 0.5f, 2},
                      FixedCase{"PausedTakesNoSteps", {0.02f, 0.05f, 0.1f}, 0.0f, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the scaled side is clamped: 0.05 + 0.1 = 0.15, against 0.05 + 3.0 = 3.05 unscaled.
TEST(EngineTimeTest, ClocksAfterFrames) {
  World world;
  world.RunFrame(0.05f);
  world.RunFrame(3.0f);  // a long pause, e.g. coming back from the background
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 3.0f);
  EXPECT_NEAR(Time::ScaledTime(), 0.15, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 3.05, 1e-6);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.05, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 2u);

  Time::SetTimeScale(0.0f);
  world.RunFrame(0.05f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::ScaledTime(), 0.15, 1e-6);
  EXPECT_NEAR(Time::UnscaledTime(), 3.10, 1e-6);

  // The clamp comes after scaling: 0.08 alone is under the maximum, but doubled it is not.
  Time::SetTimeScale(2.0f);
  world.RunFrame(0.02f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.04f);
  world.RunFrame(0.08f);  // scaled 0.16 is above the maximum
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
}

TEST(EngineTimeTest, BadInputIsRefusedOrCountsAsZero) {
  World world;
  Time::SetTimeScale(-1.0f);
  Time::SetTimeScale(std::nanf(""));
  EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
  // A negative or NaN frame adds no time, yet it still counts as a frame.
  world.RunFrame(-0.5f);
  world.RunFrame(std::nanf(""));
  EXPECT_EQ(Time::ScaledTime(), 0.0);
  EXPECT_EQ(Time::FrameCount(), 2u);
}

TEST(EngineTimeTest, WithoutAWorldEverythingReadsZero) {
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST(EngineTimeTest, WallClockRealtimeMovesWithoutFrames) {
  World world(WorldSettings{.wallClockRealtime = true});
  const double before = Time::RealtimeSinceStartup();
  // The deadline is set after the first reading, so at least 5 ms separate the two readings;
  // asking for 4 leaves a margin.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
  while (std::chrono::steady_clock::now() < until) {
  }
  EXPECT_GE(Time::RealtimeSinceStartup() - before, 0.004);
}

TEST(EngineFrameClockTest, FixedStepAndWallClock) {
  FrameClock fixed = FrameClock::Fixed(1.0 / 30.0);
  EXPECT_TRUE(fixed.IsFixed());
  EXPECT_FLOAT_EQ(fixed.Tick(), 1.0f / 30.0f);
  EXPECT_FLOAT_EQ(fixed.Tick(), 1.0f / 30.0f);
  FrameClock wall = FrameClock::Wall();
  // The first wall tick has no earlier one to measure from, so it is zero, while a fixed clock
  // gives its full step at once.
  EXPECT_EQ(wall.Tick(), 0.0f);
  EXPECT_GE(wall.Tick(), 0.0f);
}

}  // namespace
}  // namespace Engine
