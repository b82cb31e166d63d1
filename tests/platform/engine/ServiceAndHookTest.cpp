/*
 * Checks what a World offers code beyond its objects: services made on first request, hooks run in
 * the phases of a frame, and the signals and connections for callbacks. The tests mostly write to
 * a log and compare it whole, so a call that is missing, extra or out of order fails. A Connection
 * is the owner of its callback: dropping or replacing it ends the calls, so the tests hold each
 * one for as long as it should work.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Signal.h"
#include "platform/engine/World.h"
#include "tests/platform/engine/Recorder.h"

namespace Engine {
namespace {

using Testing::TakeLog;
using Strings = std::vector<std::string>;

struct Second {
  ~Second() { Testing::CallLog().push_back("~Second"); }
};
struct First {
  // Asking for Second inside the constructor means Second is finished before First is, so it
  // counts as the older service. Newest-first destruction then keeps this reference valid for the
  // whole life of First.
  explicit First(World& world) : second(world.Service<Second>()) {}
  ~First() { Testing::CallLog().push_back("~First"); }
  Second& second;
};
struct Third {
  ~Third() { Testing::CallLog().push_back("~Third"); }
};
class NeedsService : public Component {
 protected:
  // Looks the service up while the world is being torn down. FindService gives null when there is
  // none and never makes one, so the entry tells truly whether Third still exists.
  void OnDestroy() override { Testing::CallLog().push_back(World::Current().FindService<Third>() ? "third alive" : "gone"); }
};

// Services are made in the order Second, First, Third. The user object goes first and still finds
// Third, then the services go in reverse: Third, First, Second.
TEST(EngineServiceTest, OneInstancePerWorldDestroyedAfterObjectsNewestFirst) {
  TakeLog();
  {
    World world;
    EXPECT_EQ(world.FindService<First>(), nullptr);
    First& first = world.Service<First>();  // makes Second first, as its dependency
    EXPECT_EQ(&world.Service<First>(), &first);
    EXPECT_EQ(&first.second, world.FindService<Second>());
    world.Service<Third>();
    GameObject::Create("user").AddComponent<NeedsService>();
  }
  EXPECT_EQ(TakeLog(), (Strings{"third alive", "~Third", "~First", "~Second"}));
}

TEST(EngineFrameHookTest, PhasesRunInFrameOrderAndHooksByOrderValue) {
  World world;
  Strings log;
  std::vector<Connection> hooks;
  // Listed out of frame order on purpose, so the expected log can only come from the phases
  // themselves and not from the order of connecting.
  const FramePhase phases[] = {FramePhase::EndOfFrame, FramePhase::Render,          FramePhase::LateUpdate,
                               FramePhase::TimersAndTweens, FramePhase::Routines, FramePhase::Update,
                               FramePhase::FixedSteps, FramePhase::Input};
  for (FramePhase phase : phases) {
    hooks.push_back(world.AddFrameHook(phase, [&log, phase] { log.push_back(std::string(ToString(phase))); }));
  }
  // Connected last but with the order value -1, so it must run ahead of the Input hook that was
  // added without one.
  hooks.push_back(world.AddFrameHook(FramePhase::Input, [&log] { log.push_back("Input first"); }, -1));
  world.RunFrame(0.02f);
  EXPECT_EQ(log, (Strings{"Input first", "Input", "FixedSteps", "Update", "Routines", "TimersAndTweens", "LateUpdate",
                          "Render", "EndOfFrame"}));
}

TEST(EngineFrameHookTest, HookMayDisconnectItselfAndConnectOthersWhileRunning) {
  World world;
  int selfRuns = 0;
  int addedRuns = 0;
  Connection self;
  Connection added;
  // The hook changes the list of hooks while that list is being run: it adds one and removes
  // itself. Both connections are declared before the lambda because it captures them by reference.
  self = world.AddFrameHook(FramePhase::Update, [&] {
    ++selfRuns;
    added = world.AddFrameHook(FramePhase::Update, [&] { ++addedRuns; });
    self.Disconnect();
  });
  world.RunFrame(0.016f);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 0);  // connected during the emission: runs from the next frame
  world.RunFrame(0.016f);
  EXPECT_EQ(selfRuns, 1);
  EXPECT_EQ(addedRuns, 1);
  added = Connection();
  world.RunFrame(0.016f);
  EXPECT_EQ(addedRuns, 1);
}

// The notification comes for a deactivated object, a destroyed object and a removed component
// alike. IsBeingDestroyed tells the last two from the first, which can be enabled again.
TEST(EngineFrameHookTest, ComponentDisabledNotificationForHostsOfRoutines) {
  World world;
  std::vector<std::string> disabled;
  const Connection c = world.OnComponentDisabled([&](Component& component) {
    disabled.push_back(component.GetGameObject().Name() + (component.IsBeingDestroyed() ? " dying" : ""));
  });
  GameObject& a = GameObject::Create("a");
  a.AddComponent<Testing::QuietRecorder>();
  GameObject& b = GameObject::Create("b");
  b.AddComponent<Testing::QuietRecorder>();
  a.SetActive(false);
  GameObject::DestroyImmediate(b.Self());
  GameObject& third = GameObject::Create("c");
  GameObject::DestroyImmediate(third.AddComponent<Testing::QuietRecorder>().Self());
  EXPECT_EQ(disabled, (Strings{"a", "b dying", "c dying"}));
}

TEST(EngineSignalTest, ConnectionsAreRaiiAndSafeAcrossTheSignalsLifetime) {
  Connection survivor;
  int calls = 0;
  {
    Signal<int> signal;
    {
      const Connection scoped = signal.Connect([&](int v) { calls += v; });
      signal.Emit(2);
    }
    signal.Emit(5);  // scoped is gone
    survivor = signal.Connect([&](int v) { calls += v * 10; });
    EXPECT_TRUE(survivor.Connected());
    signal.Emit(1);
  }
  // 2 from the scoped slot, nothing from Emit(5), then 1 * 10 from the survivor: 12.
  EXPECT_EQ(calls, 12);
  EXPECT_FALSE(survivor.Connected());
  survivor.Disconnect();  // the signal is gone: harmless
}

// The second slot is disconnected during the emission but before its turn, so it must be skipped
// in that same emission, not just in the next.
TEST(EngineSignalTest, SlotDisconnectingALaterSlotStopsIt) {
  Signal<> signal;
  Strings log;
  Connection second;
  const Connection first = signal.Connect([&] {
    log.push_back("first");
    second.Disconnect();
  });
  second = signal.Connect([&] { log.push_back("second"); });
  signal.Emit();
  signal.Emit();
  EXPECT_EQ(log, (Strings{"first", "first"}));
  EXPECT_EQ(signal.Size(), 1u);
}

TEST(EngineSignalTest, DroppingASlotWhoseCapturesDisconnectAnotherIsSafe) {
  Signal<> signal;
  int otherRuns = 0;
  auto other = std::make_shared<Connection>(signal.Connect([&] { ++otherRuns; }));
  // The first slot owns the second's connection; dropping the first drops the second with it.
  Connection owner = signal.Connect([other] {});
  // Leaves the first slot's capture as the last holder of the other connection. Disconnecting
  // owner then destroys that capture, which disconnects the other slot while the first is still
  // being removed.
  other.reset();
  signal.Emit();
  EXPECT_EQ(otherRuns, 1);
  owner.Disconnect();
  EXPECT_TRUE(signal.Empty());
  signal.Emit();
  EXPECT_EQ(otherRuns, 1);
}

}  // namespace
}  // namespace Engine
