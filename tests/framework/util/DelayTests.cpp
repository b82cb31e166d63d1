// Delayed work on scaled game time: RunDelay routines and DestroyDelay.
#include <gtest/gtest.h>

#include "framework/util/CommonTools.h"
#include "framework/util/SceneObjectExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/routine/RoutineRunner.h"

namespace {

using Engine::GameObject;
using Qorvin::CommonTools;

// An empty component is enough, since it only has to own the routines started on it.
class Host : public Engine::Component {};

class DelayTest : public testing::Test {
 protected:
  // With a time scale of 1, each frame advances game time by 0.1 s.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.RunFrame(0.1f);
  }
  Engine::World world;
};

TEST_F(DelayTest, RunDelayRunsTheTaskOnceAfterTheScaledDelay) {
  auto& host = GameObject::Create("Host").AddComponent<Host>();
  int runs = 0;
  // The delay lies between two frame ends, 0.4 s and 0.5 s, so float rounding cannot shift the
  // frame in which the task runs.
  Engine::StartRoutine(host, CommonTools::RunDelay([&] { ++runs; }, 0.45f));
  Frames(4);
  EXPECT_EQ(runs, 0);
  Engine::Time::SetTimeScale(0.f);
  Frames(5);
  EXPECT_EQ(runs, 0) << "paused game time does not count";
  Engine::Time::SetTimeScale(1.f);
  // The 0.4 s waited before the pause still counts, so one more frame passes 0.45 s.
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(5);
  EXPECT_EQ(runs, 1);
}

TEST_F(DelayTest, RunDelayWithoutATaskOrHostDoesNothing) {
  GameObject& object = GameObject::Create("Host");
  auto& host = object.AddComponent<Host>();
  Engine::StartRoutine(host, CommonTools::RunDelay(nullptr, 0.1f));
  int runs = 0;
  Engine::StartRoutine(host, CommonTools::RunDelay([&] { ++runs; }, 0.3f));
  // One frame runs first, so the routine is already waiting when its host goes away.
  Frames(1);
  GameObject::Destroy(object.Self());
  Frames(5);
  EXPECT_EQ(runs, 0) << "the routine ends with its host";
}

TEST_F(DelayTest, DestroyDelayDestroysAfterTheDelayUnlessAlreadyGone) {
  GameObject& object = GameObject::Create("Doomed");
  const auto handle = object.Self();
  Qorvin::SceneObjectExtension::DestroyDelay(object, 0.25f);
  // Two frames make 0.2 s, short of 0.25 s; the third passes it.
  Frames(2);
  EXPECT_TRUE(handle.IsAlive());
  Frames(1);
  EXPECT_FALSE(handle.IsAlive());

  GameObject& early = GameObject::Create("Early");
  Qorvin::SceneObjectExtension::DestroyDelay(early, 0.2f);
  GameObject::DestroyImmediate(early.Self());
  // The delay ends after its object is gone. Nothing is asserted; the frames only have to run
  // through without a failure.
  Frames(3);
}

}  // namespace
