// The ring animation of both lucky draws, on a bare world: where the highlight box goes and
// when, which item a draw stops on for every step count, and a draw whose host goes away.
#include "reward/prizescreens/LuckyDrawRoutine.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

class Host : public Engine::Component {};

// float(0.05) is a hair above 0.05, so the clock never falls behind a wait's deadline.
constexpr float DrawStep = 0.05f;

struct Move {
  double time;
  int item;
};

class LuckyDrawRoutineTest : public ::testing::Test {
 protected:
  // Starts a draw and runs frames until it reports, or for twice its longest length.
  void Draw(int itemCount, int randomCount) {
    moves.clear();
    result.reset();
    const double start = Engine::Time::ScaledTime();
    Engine::StartRoutine(
        host, LuckyDrawRoutine::Run(
                  itemCount, randomCount,
                  [this, start](int item) { moves.push_back({Engine::Time::ScaledTime() - start, item}); },
                  [this, start](int item) {
                    result = item;
                    resultTime = Engine::Time::ScaledTime() - start;
                  }));
    for (int frame = 0; frame < 440 && !result; ++frame) world.RunFrame(DrawStep);
  }

  Engine::World world;
  Engine::GameObject& object = Engine::GameObject::Create("LuckyDraw");
  Host& host = object.AddComponent<Host>();
  std::vector<Move> moves;
  std::optional<int> result;
  double resultTime = 0;
};

// 0.1 s a step around the ring from item 0, then waits of 0.1 to 1.0 s, then 0.5 s to the result:
// 30 steps take 3.0 + 5.5 + 0.5 = 9.0 s, 49 steps 10.9 s.
TEST_F(LuckyDrawRoutineTest, StepsFromItemZeroWithTheFastThenSlowingWaits) {
  for (const int randomCount : {LuckyDrawRoutine::MinRandomCount, 37, LuckyDrawRoutine::MaxRandomCount}) {
    SCOPED_TRACE(randomCount);
    Draw(8, randomCount);
    ASSERT_TRUE(result.has_value());
    ASSERT_EQ(moves.size(), static_cast<std::size_t>(1 + randomCount + 10));
    EXPECT_EQ(moves[0].item, 0) << "the box starts on the first item";
    EXPECT_NEAR(moves[0].time, 0.0, 1e-6);
    double expected = 0;
    for (int i = 0; i < randomCount; ++i) {
      expected += 0.1;
      EXPECT_EQ(moves[1 + i].item, i % 8);
      EXPECT_NEAR(moves[1 + i].time, expected, 1e-4);
    }
    for (int step = 0; step < 10; ++step) {
      expected += 0.1 * (step + 1);
      EXPECT_EQ(moves[1 + randomCount + step].item, (randomCount + step) % 8);
      EXPECT_NEAR(moves[1 + randomCount + step].time, expected, 1e-4);
    }
    EXPECT_EQ(*result, moves.back().item) << "it pays the item the box stopped on";
    EXPECT_NEAR(resultTime, randomCount * 0.1 + 5.5 + 0.5, 1e-4);
  }
}

// With eight items the twenty equally likely step counts favour items 7, 0, 1 and 2.
TEST_F(LuckyDrawRoutineTest, EightItemsOverAllTwentyStepCounts) {
  std::map<int, int> wins;
  for (int randomCount = LuckyDrawRoutine::MinRandomCount; randomCount <= LuckyDrawRoutine::MaxRandomCount;
       ++randomCount) {
    Draw(8, randomCount);
    ASSERT_TRUE(result.has_value()) << randomCount;
    EXPECT_EQ(*result, LuckyDrawRoutine::Outcome(randomCount, 8));
    ++wins[*result];
  }
  const std::map<int, int> expected = {{0, 3}, {1, 3}, {2, 3}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 3}};
  EXPECT_EQ(wins, expected);
}

TEST_F(LuckyDrawRoutineTest, StepCountsAreDrawnOverTheWholeRangeAndNoFurther) {
  Engine::Random::Seed(11);
  std::map<int, int> seen;
  for (int i = 0; i < 2000; ++i) ++seen[LuckyDrawRoutine::DrawRandomCount()];
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(seen.begin()->first, 30);
  EXPECT_EQ(seen.rbegin()->first, 49);
}

// Hiding a panel deactivates its object: a draw stopped that way reports nothing, ever.
TEST_F(LuckyDrawRoutineTest, AHostDisabledMidDrawGetsNoResult) {
  bool reported = false;
  Engine::StartRoutine(host, LuckyDrawRoutine::Run(
                                 8, 30, [](int) {}, [&reported](int) { reported = true; }));
  for (int frame = 0; frame < 100; ++frame) world.RunFrame(DrawStep);
  object.SetActive(false);
  object.SetActive(true);
  for (int frame = 0; frame < 400; ++frame) world.RunFrame(DrawStep);
  EXPECT_FALSE(reported);
}

}  // namespace
