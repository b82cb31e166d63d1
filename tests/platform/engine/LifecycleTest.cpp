/*
 * Checks which lifecycle callbacks components receive, and in what order, from creation through
 * activation and frames to destruction and the end of the world. Recorder components append each
 * call to one shared log; a test acts on the world, then takes the log and compares it whole.
 * Taking the log also empties it, so each comparison covers just the calls since the previous one.
 * Awake and OnEnable run inside the call that adds or activates, while Start and deferred
 * destruction wait for RunFrame.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/platform/engine/Recorder.h"

namespace Engine {
namespace {

using Testing::QuietRecorder;
using Testing::TakeLog;
using Strings = std::vector<std::string>;

class EngineLifecycleTest : public ::testing::Test {
 protected:
  // The log is static and outlives each world. A world torn down after a test's last check still
  // writes OnDisable and OnDestroy into it, so leftovers are dropped here.
  void SetUp() override { TakeLog(); }
  World world;
};

TEST_F(EngineLifecycleTest, CreationActivationDeactivationAndDestructionInOrder) {
  GameObject& parent = GameObject::Create("parent");
  parent.AddComponent<QuietRecorder>();
  GameObject& child = GameObject::Create("child", &parent);
  child.AddComponent<QuietRecorder>();
  EXPECT_EQ(TakeLog(), (Strings{"parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"}));

  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), (Strings{"parent.Start", "child.Start"}));

  parent.SetActive(false);
  EXPECT_EQ(TakeLog(), (Strings{"parent.OnDisable", "child.OnDisable"}));
  // Only the effective state follows the parent. The child's own flag stays set, which is why
  // reactivating the parent is enough to bring it back.
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());

  parent.SetActive(true);
  EXPECT_EQ(TakeLog(), (Strings{"parent.OnEnable", "child.OnEnable"}));  // no second Awake or Start
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), Strings{});

  GameObject::Destroy(parent.Self());
  EXPECT_EQ(TakeLog(), Strings{});  // deferred to the end of the frame
  world.RunFrame(0.016f);
  // Teardown goes callback by callback: the whole subtree is disabled, parent first, before the
  // first OnDestroy runs.
  EXPECT_EQ(TakeLog(), (Strings{"parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"}));
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EngineLifecycleTest, InactiveObjectAwakensAtFirstActivation) {
  GameObject& holder = GameObject::Create("holder");
  holder.SetActive(false);
  holder.AddComponent<QuietRecorder>();
  GameObject& inner = GameObject::Create("inner", &holder);
  inner.AddComponent<QuietRecorder>();
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), Strings{});

  holder.SetActive(true);
  // Activation goes object by object instead: the holder gets both Awake and OnEnable before the
  // inner object gets either.
  EXPECT_EQ(TakeLog(), (Strings{"holder.Awake", "holder.OnEnable", "inner.Awake", "inner.OnEnable"}));
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), (Strings{"holder.Start", "inner.Start"}));
}

TEST_F(EngineLifecycleTest, DestroyingOneComponentLeavesTheObjectAndItsOtherComponents) {
  GameObject& object = GameObject::Create("o");
  auto& first = object.AddComponent<QuietRecorder>();
  // The explicit label separates this component's entries from those of the first, which logs
  // under the object's name "o".
  auto& second = object.AddComponent<Testing::Recorder>("second");
  TakeLog();
  GameObject::Destroy(first.Self());
  EXPECT_EQ(object.GetComponent<QuietRecorder>(), &first);  // until the end of the frame
  world.RunFrame(0.016f);
  const auto log = TakeLog();
  // Searched rather than compared whole, because the second recorder also writes its Start and
  // frame calls to this log.
  EXPECT_NE(std::find(log.begin(), log.end(), "o.OnDestroy"), log.end());
  EXPECT_EQ(object.GetComponent<QuietRecorder>(), nullptr);
  EXPECT_EQ(object.GetComponent<Testing::Recorder>(), &second);
  EXPECT_EQ(object.ComponentCount(), 1u);

  const Handle<Component> base = second.Self();
  // The cast looks at the component's real type: the same base handle yields the object as a
  // Recorder and an empty handle as a QuietRecorder.
  EXPECT_EQ(HandleCast<Testing::Recorder>(base).Get(), &second);
  EXPECT_EQ(HandleCast<QuietRecorder>(base).Get(), nullptr);
  GameObject::DestroyImmediate(base);
  EXPECT_EQ(object.ComponentCount(), 0u);
  EXPECT_TRUE(object.Self().IsAlive());
}

TEST_F(EngineLifecycleTest, DestroyingANeverActivatedObjectCallsNothing) {
  GameObject& sleeper = GameObject::Create("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<QuietRecorder>();
  // OnDestroy is paired with Awake, so a component that was never awoken goes without any
  // callback.
  GameObject::DestroyImmediate(sleeper.Self());
  EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(EngineLifecycleTest, DisabledComponentAwakensButIsNotEnabledOrStarted) {
  GameObject& object = GameObject::Create("o");
  object.SetActive(false);
  auto& recorder = object.AddComponent<QuietRecorder>();
  recorder.SetEnabled(false);
  object.SetActive(true);
  world.RunFrame(0.016f);
  // Awake depends on the object being active; OnEnable and Start also need the component's own
  // enabled flag.
  EXPECT_EQ(TakeLog(), Strings{"o.Awake"});
  EXPECT_FALSE(recorder.IsActiveAndEnabled());

  // The Start held back so far is made up for now, after OnEnable.
  recorder.SetEnabled(true);
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), (Strings{"o.OnEnable", "o.Start"}));
  // Switching the flag off before the component was ever enabled does not count; the count rises
  // only with the real change below.
  EXPECT_EQ(recorder.DisableCount(), 0u);
  recorder.SetEnabled(false);
  EXPECT_EQ(TakeLog(), Strings{"o.OnDisable"});
  EXPECT_EQ(recorder.DisableCount(), 1u);
}

TEST_F(EngineLifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  GameObject& off = GameObject::Create("off");
  off.SetActive(false);
  GameObject& mover = GameObject::Create("mover");
  mover.AddComponent<QuietRecorder>();
  TakeLog();
  // The effective state is worked out again inside SetParent, so the callback is already logged
  // when it returns, though the mover's own flag never changed.
  mover.SetParent(&off);
  EXPECT_EQ(TakeLog(), Strings{"mover.OnDisable"});
  mover.SetParent(nullptr);
  EXPECT_EQ(TakeLog(), Strings{"mover.OnEnable"});
}

TEST_F(EngineLifecycleTest, FrameCallbacksRunInFrameOrder) {
  GameObject& object = GameObject::Create("o");
  object.AddComponent<Testing::Recorder>();
  TakeLog();
  // With the default settings this frame is long enough for one fixed step, which runs after Start
  // and before Update.
  world.RunFrame(0.02f);
  EXPECT_EQ(TakeLog(), (Strings{"o.Start", "o.FixedUpdate", "o.Update", "o.LateUpdate"}));
}

TEST(EngineWorldLifetimeTest, WorldDestructionDestroysSceneAndKeptObjectsWithCallbacks) {
  TakeLog();
  {
    World world;
    GameObject::Create("plain").AddComponent<QuietRecorder>();
    GameObject& kept = GameObject::Create("kept");
    kept.AddComponent<QuietRecorder>();
    GameObject::KeepAcrossLoads(kept.Self());
    TakeLog();
  }
  // Scene objects are torn down before kept ones, and "plain" receives both its callbacks before
  // "kept" receives its first.
  EXPECT_EQ(TakeLog(), (Strings{"plain.OnDisable", "plain.OnDestroy", "kept.OnDisable", "kept.OnDestroy"}));
  EXPECT_EQ(World::TryCurrent(), nullptr);
}

TEST(EngineWorldLifetimeTest, OnlyOneWorldAtATime) {
  World world;
  // The failed construction must leave the first world registered as the current one.
  EXPECT_THROW(World second, std::logic_error);
  EXPECT_EQ(&World::Current(), &world);
}

}  // namespace
}  // namespace Engine
