/*
 * Exercises PPSystem with small lambdas that count or record their runs. The tests cover the
 * switch being off and on, the order in which PPUpdate runs tasks, and removal both from outside
 * and from within a running task.
 */
#include "game/core/PPSystem.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace {

class PPSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    // The tests search the recent log, so a message left by an earlier test could decide their
    // result.
    Engine::Log::ClearRecent();
  }
  void TearDown() override { Engine::Log::SetStderr(true); }
};

TEST_F(PPSystemTest, SwitchOffRunsNothingAndIgnoresRemoval) {
  PPSystem pacing(false);
  EXPECT_FALSE(PPSystem::IsOpenPpSystem());
  int inits = 0;
  int runs = 0;
  pacing.CreateTask([&] { ++inits; }, [&] { ++runs; });
  pacing.PPUpdate();
  // Nothing was stored, so index 0 is already past the end, yet with the switch off this must not
  // log the index error.
  pacing.RemoveTask(0);
  EXPECT_EQ(inits, 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(pacing.TaskCount(), 0);
  EXPECT_FALSE(Engine::Log::RecentContains(Engine::LogLevel::Error, "Index"));
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Info, "IsOpenPpSystem: False"));
}

TEST_F(PPSystemTest, SwitchOnRunsInitOnceAndEveryTaskPerTap) {
  PPSystem pacing(true);
  EXPECT_TRUE(PPSystem::IsOpenPpSystem());
  int inits = 0;
  std::vector<int> order;
  pacing.CreateTask([&] { ++inits; }, [&] { order.push_back(1); }).CreateTask({}, [&] { order.push_back(2); });
  pacing.PPUpdate();
  pacing.PPUpdate();
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(PPSystemTest, ATaskRemovingItselfEndsThePassCleanly) {
  PPSystem pacing(true);
  int runs = 0;
  // The task shrinks the list to empty while PPUpdate is still walking it.
  pacing.CreateTask({}, [&] {
    ++runs;
    pacing.RemoveTask(0);
  });
  pacing.PPUpdate();
  pacing.PPUpdate();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(pacing.TaskCount(), 0);
  EXPECT_FALSE(Engine::Log::RecentContains(Engine::LogLevel::Error, "Index"));
}

TEST_F(PPSystemTest, RemovalMovesTheLastTaskIntoTheGapAndAnIndexPastTheEndIsLogged) {
  PPSystem pacing(true);
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) pacing.CreateTask({}, [&order, i] { order.push_back(i); });
  // Removing index 0 from 0, 1, 2 puts task 2 in its place and leaves 2, 1, so indexes and run
  // order change after a removal.
  pacing.RemoveTask(0);
  pacing.PPUpdate();
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  pacing.RemoveTask(5);
  EXPECT_TRUE(Engine::Log::RecentContains(Engine::LogLevel::Error, "Index超过List索引"));
  EXPECT_EQ(pacing.TaskCount(), 2);
}

}  // namespace
