// An exception escaping any callback is logged and the frame goes on with the next component.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"
#include "tests/platform/engine/Recorder.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Testing::TakeLog;

// One callback to break: its name as the log spells it, and the Recorder member that holds the
// action to run inside it.
struct ThrowCase {
  const char* callback;
  std::function<void(Recorder&)> Recorder::*action;
};

class EngineExceptionTest : public ::testing::TestWithParam<ThrowCase> {
 protected:
  void SetUp() override {
    // Throws away entries left by earlier tests, so the searches below only see this one's.
    TakeLog();
    Log::ClearRecent();
    Log::SetStderr(false);
  }
  // The stderr setting is global, so it is restored even when the test ends early on a failed
  // ASSERT.
  void TearDown() override { Log::SetStderr(true); }
};

TEST_P(EngineExceptionTest, IsLoggedAndTheNextComponentStillRuns) {
  const ThrowCase& c = GetParam();
  World world;
  GameObject& object = GameObject::Create("thrower");
  // While the object is inactive, Awake and OnEnable wait. That leaves time to install the
  // throwing action and to add the second component.
  object.SetActive(false);
  Recorder& bad = object.AddComponent<Recorder>("bad");
  bad.*(c.action) = [](Recorder&) { throw std::runtime_error("boom"); };
  object.AddComponent<Recorder>("good");

  // The whole life of both components: activation, one frame with a fixed step, deactivation,
  // destruction.
  object.SetActive(true);
  world.RunFrame(0.02f);
  object.SetActive(false);
  GameObject::DestroyImmediate(object.Self());

  // For Awake this reads "exception in Engine::Testing::Recorder.Awake on 'thrower': boom".
  const std::string expected = std::string("exception in Engine::Testing::Recorder.") + c.callback + " on 'thrower': boom";
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, expected)) << expected;
  const auto log = TakeLog();
  const auto badCall = std::find(log.begin(), log.end(), std::string("bad.") + c.callback);
  const auto goodCall = std::find(log.begin(), log.end(), std::string("good.") + c.callback);
  // The call must be recorded even though its action threw; otherwise there is no position to
  // compare with.
  ASSERT_NE(badCall, log.end());
  EXPECT_GT(goodCall, badCall);
  // Whichever callback threw, the sequence has to run on to the last component's destruction.
  EXPECT_EQ(log.back(), "good.OnDestroy");
}

// The last argument names each case after its callback, so a failure shows which one broke. Such
// names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Callbacks, EngineExceptionTest,
                         ::testing::Values(ThrowCase{"Awake", &Recorder::onAwake}, ThrowCase{"OnEnable", &Recorder::onEnable},
                                           ThrowCase{"Start", &Recorder::onStart},
                                           ThrowCase{"FixedUpdate", &Recorder::onFixedUpdate},
                                           ThrowCase{"Update", &Recorder::onUpdate},
                                           ThrowCase{"LateUpdate", &Recorder::onLateUpdate},
                                           ThrowCase{"OnDisable", &Recorder::onDisable},
                                           ThrowCase{"OnDestroy", &Recorder::onDestroy}),
                         [](const auto& info) { return std::string(info.param.callback); });

TEST(EngineExceptionAfterSelfDestroyTest, IsStillLoggedWithTheComponentsName) {
  Log::ClearRecent();
  Log::SetStderr(false);
  World world;
  Recorder& r = GameObject::Create("doomed").AddComponent<Recorder>();
  GameObject::Create("next").AddComponent<Recorder>();
  // Takes both components through their first frame before the action is set, so the throw comes
  // from an ordinary Update.
  world.RunFrame(0.016f);
  r.onUpdate = [](Recorder& self) {
    // The object is destroyed before the exception leaves the callback, yet the message must still
    // give the component's type and the object's name.
    GameObject::DestroyImmediate(self.GetGameObject().Self());
    throw std::runtime_error("after destroy");
  };
  // Drops the first frame's entries; an old "next.Update" among them could satisfy the last check.
  TakeLog();
  world.RunFrame(0.016f);
  Log::SetStderr(true);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "Recorder.Update on 'doomed': after destroy"));
  const auto log = TakeLog();
  EXPECT_NE(std::find(log.begin(), log.end(), "next.Update"), log.end());
}

// The failing hook is added first, so the second one shows that its phase goes on, and the Render
// hook that the frame does.
TEST(EngineFrameHookExceptionTest, IsLoggedAndLaterHooksAndPhasesRun) {
  Log::ClearRecent();
  Log::SetStderr(false);
  World world;
  int later = 0;
  int render = 0;
  const Connection bad = world.AddFrameHook(FramePhase::Update, [] { throw std::logic_error("hook failed"); });
  const Connection good = world.AddFrameHook(FramePhase::Update, [&] { ++later; });
  const Connection draw = world.AddFrameHook(FramePhase::Render, [&] { ++render; });
  world.RunFrame(0.016f);
  // Restored before the checks, so that it happens whatever they find.
  Log::SetStderr(true);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "exception in a Update frame hook: hook failed"));
  EXPECT_EQ(later, 1);
  EXPECT_EQ(render, 1);
}

}  // namespace
}  // namespace Engine
