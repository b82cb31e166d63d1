// Callbacks that change the world while a pass runs over it.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tests/platform/engine/Recorder.h"

namespace Engine {
namespace {

using Testing::Recorder;
using Testing::TakeLog;
using Strings = std::vector<std::string>;

class EnginePassMutationTest : public ::testing::Test {
 protected:
  void SetUp() override { TakeLog(); }

  // Awake and OnEnable are already in the log when this returns, so tests clear it before the part
  // they check. The reference is good only until the component is destroyed; tests that go on to
  // destroy it keep a handle.
  Recorder& Make(const std::string& name) {
    auto& r = GameObject::Create(name).AddComponent<Recorder>();
    return r;
  }
  // Only the per-frame Update calls, to keep expectations short.
  static Strings Updates(const Strings& log) {
    Strings out;
    for (const auto& line : log) {
      // The dot matters: without it, LateUpdate and FixedUpdate entries would match too.
      if (line.ends_with(".Update")) out.push_back(line);
    }
    return out;
  }

  // Fixed steps never come due, so logs hold only the per-frame calls.
  World world{WorldSettings{.fixedDeltaTime = 10.0f}};
};

TEST_F(EnginePassMutationTest, ImmediateDestroyOfSelfAndOfALaterObjectDuringUpdate) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  Make("c");
  // This first frame gets the Start calls out of the way, so the next log holds only what the
  // mutation causes.
  world.RunFrame(0.016f);
  TakeLog();

  // A handle can still be asked whether its object is alive after the destruction, which a
  // reference cannot.
  Handle<GameObject> bObject = b.GetGameObject().Self();
  a.onUpdate = [bObject](Recorder& self) {
    GameObject::DestroyImmediate(self.GetGameObject().Self());
    GameObject::DestroyImmediate(bObject);
  };
  world.RunFrame(0.016f);
  const Strings log = TakeLog();
  // b stood later in the same pass and is skipped once destroyed, while c still gets its turn.
  EXPECT_EQ(Updates(log), (Strings{"a.Update", "c.Update"}));
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_FALSE(bObject.IsAlive());
}

TEST_F(EnginePassMutationTest, DeferredDestroyDuringUpdateKeepsTheObjectUntilTheEndOfTheFrame) {
  Recorder& a = Make("a");
  Make("b");
  world.RunFrame(0.016f);
  TakeLog();
  // Destroy only queues the object, so a still receives LateUpdate in this frame and is torn down
  // after that pass.
  a.onUpdate = [](Recorder& self) { GameObject::Destroy(self.GetGameObject().Self()); };
  const Handle<GameObject> aObject = a.GetGameObject().Self();
  world.RunFrame(0.016f);
  EXPECT_EQ(TakeLog(), (Strings{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate",
                                "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(aObject.IsAlive());
}

TEST_F(EnginePassMutationTest, ObjectsAddedDuringUpdateStartBeforeTheirFirstUpdate) {
  Recorder& spawner = Make("spawner");
  world.RunFrame(0.016f);
  TakeLog();
  spawner.onUpdate = [](Recorder& self) {
    // Cleared so that the second frame does not spawn again.
    self.onUpdate = nullptr;
    GameObject::Create("spawned").AddComponent<Recorder>();
    // Sits on the spawner's own object, so it needs a label to be told apart in the log.
    self.GetGameObject().AddComponent<Recorder>("extra");
  };
  world.RunFrame(0.016f);
  // The new components awaken at once, inside the spawner's Update, but get no Start, Update or
  // LateUpdate in this frame.
  EXPECT_EQ(TakeLog(), (Strings{"spawner.Update", "spawned.Awake", "spawned.OnEnable", "extra.Awake", "extra.OnEnable",
                                "spawner.LateUpdate"}));
  world.RunFrame(0.016f);
  // Pending Starts all run before the first Update of the frame, and the newcomers then follow the
  // spawner in the order they were added.
  EXPECT_EQ(TakeLog(), (Strings{"spawned.Start", "extra.Start", "spawner.Update", "spawned.Update", "extra.Update",
                                "spawner.LateUpdate", "spawned.LateUpdate", "extra.LateUpdate"}));
}

TEST_F(EnginePassMutationTest, ComponentAddedDuringInputHooksStartsAndUpdatesTheSameFrame) {
  const Connection hook = world.AddFrameHook(FramePhase::Input, [] {
    // The lookup keeps the hook from creating a second object if it runs again.
    if (GameObject::Find("clicked") == nullptr) GameObject::Create("clicked").AddComponent<Recorder>();
  });
  world.RunFrame(0.01f);
  // Input hooks run ahead of the Start pass, so this component joins the current frame, unlike one
  // added during Update.
  EXPECT_EQ(TakeLog(), (Strings{"clicked.Awake", "clicked.OnEnable", "clicked.Start", "clicked.Update",
                                "clicked.LateUpdate"}));
}

TEST_F(EnginePassMutationTest, DisablingALaterComponentDuringUpdateSkipsIt) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  world.RunFrame(0.016f);
  TakeLog();
  // b has already started and is due later in this pass, so its state must be checked when its
  // turn comes, not when the pass begins.
  a.onUpdate = [&b](Recorder&) { b.GetGameObject().SetActive(false); };
  world.RunFrame(0.016f);
  EXPECT_EQ(Updates(TakeLog()), Strings{"a.Update"});
}

TEST_F(EnginePassMutationTest, DestroyImmediateOfOwnComponentInOnEnableIsSafe) {
  GameObject& object = GameObject::Create("o");
  object.SetActive(false);
  Recorder& r = object.AddComponent<Recorder>();
  r.onEnable = [](Recorder& self) { GameObject::DestroyImmediate(self.Self()); };
  object.SetActive(true);
  // The recorder logs a call before it runs the action, so OnEnable precedes the OnDisable and
  // OnDestroy that its own action sets off. All of it happens inside SetActive.
  EXPECT_EQ(TakeLog(), (Strings{"o.Awake", "o.OnEnable", "o.OnDisable", "o.OnDestroy"}));
  EXPECT_EQ(object.ComponentCount(), 0u);
  world.RunFrame(0.016f);
  // Start was still due when the component died; the frame must not call it.
  EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(EnginePassMutationTest, OnDestroyThatDestroysAnotherAndCreatesChildren) {
  Recorder& a = Make("a");
  Recorder& b = Make("b");
  const Handle<GameObject> bObject = b.GetGameObject().Self();
  // Runs while the end-of-frame destruction is under way, so b is queued in the middle of it and
  // must still be handled before the frame ends.
  a.onDestroy = [bObject](Recorder& self) {
    GameObject::Destroy(bObject);
    GameObject::Create("orphan", &self.GetGameObject()).AddComponent<Recorder>();
  };
  TakeLog();
  GameObject::Destroy(a.GetGameObject().Self());
  world.RunFrame(0.016f);
  const Strings log = TakeLog();
  // The child made under a dying parent is never awoken and goes with it; b dies the same frame.
  EXPECT_EQ(std::count(log.begin(), log.end(), "orphan.Awake"), 0);
  EXPECT_EQ(log.back(), "b.OnDestroy");
  // Zero also shows that the orphan went, since it would be counted if it had outlived its parent.
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(EnginePassMutationTest, SceneLoadRequestedDuringUpdateWaitsForTheEndOfTheFrame) {
  Recorder& a = Make("a");
  Make("b");
  world.RunFrame(0.016f);
  TakeLog();
  a.onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    // Requested in the middle of the pass, with b still waiting for its Update; switching scenes
    // here would cut the pass short.
    World::Current().LoadScene("missing");
  };
  world.RunFrame(0.016f);
  // The load fails (no source) but the frame ran fully, and the current scene stays.
  EXPECT_EQ(Updates(TakeLog()), (Strings{"a.Update", "b.Update"}));
  EXPECT_EQ(world.ObjectCount(), 2u);
}

}  // namespace
}  // namespace Engine
