/*
 * Checks how the framework entry creates its modules, runs them by priority and shuts them down,
 * and how a scene singleton picks its object. The test modules write every init, update and fixed
 * update to a shared journal, and the tests compare that journal with the expected order. A hook
 * called from the update lets a test throw, create a manager or destroy the entry in the middle of
 * a pass. Frames are driven by hand through the fixture's world, and the journal is emptied
 * between steps so that each comparison covers only the latest one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/FrameworkEntry.h"
#include "framework/core/GameClasses.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace EntryTests {

// Shared by all module instances, so the order of its lines is the order of calls across modules.
std::vector<std::string> journal;
// Called with the one-letter name of the module being updated, so a test can act inside one chosen
// module.
std::function<void(const std::string&)> onUpdate;

// A module that writes its calls to the journal as "<name>.<call>".
template <int P, char Name>
class Module : public Qorvin::ManagerBase {
 public:
  int Priority() const override { return P; }
  void InitModule() override { Write("init"); }
  void UpdateModule(float elapse, float real) override {
    // The line is written before the hook runs, so the update shows in the journal even when the
    // hook throws or destroys the entry.
    Write("update:" + std::to_string(elapse) + "/" + std::to_string(real));
    if (onUpdate) onUpdate(std::string(1, Name));
  }
  void FixedUpdateModule(float elapse, float) override { Write("fixed:" + std::to_string(elapse)); }
  void ShutDownModule() override { Write("shutdown"); }

 private:
  static void Write(const std::string& what) { journal.push_back(std::string(1, Name) + "." + what); }
};

using A0 = Module<0, 'a'>;
using B100 = Module<100, 'b'>;
using C10 = Module<10, 'c'>;
using D60 = Module<60, 'd'>;
using E0 = Module<0, 'e'>;

// Base and Derived inherit the same module and both write as "p", so the journal cannot tell them
// apart; the test compares addresses and typeid instead.
class Base : public Module<5, 'p'> {};
class Derived : public Base {};

// Throws without writing, so its turn in the shutdown leaves no journal line, only a logged error.
class FaultyShutdown : public Module<50, 'f'> {
 public:
  void ShutDownModule() override { throw std::runtime_error("boom"); }
};

struct ConfigMarker {};
class TableA {};

}  // namespace EntryTests

namespace {

using namespace Qorvin;
using namespace EntryTests;
using Engine::GameObject;
using Engine::Log;
using Engine::LogLevel;
using Strings = std::vector<std::string>;

// Keeps expected errors off stderr and starts each test with an empty log and journal. The world
// is a member, so it is built before SetUp and destroyed after TearDown.
class FrameworkEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    journal.clear();
    onUpdate = nullptr;
  }
  void TearDown() override {
    // The hooks capture locals of the test body by reference, and those are gone by now. The hook
    // is dropped before the world is destroyed so that it cannot run with dangling references.
    onUpdate = nullptr;
    Log::SetStderr(true);
  }
  // Returns the lines and leaves the journal empty, so the next call sees only what happened
  // since.
  Strings Take() { return std::exchange(journal, {}); }
  // The journal without the physics-step calls.
  Strings TakeFrames() {
    Strings frames;
    // Whether a short frame includes a physics step depends on the time added up so far, so tests
    // about the frame update leave those lines out.
    for (const auto& entry : Take()) {
      if (entry.find(".fixed") == std::string::npos) frames.push_back(entry);
    }
    return frames;
  }

  Engine::World world;
};

TEST_F(FrameworkEntryTest, InstanceLivesOnAKeptObjectNamedAfterTheClass) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  EXPECT_EQ(entry.GetGameObject().Name(), "FrameworkEntry");
  EXPECT_TRUE(entry.GetGameObject().IsKeptAcrossLoads());
  EXPECT_EQ(&FrameworkEntry::Instance(), &entry);
  EXPECT_EQ(GameObject::FindObjectsOfType<FrameworkEntry>().size(), 1u);
}

TEST_F(FrameworkEntryTest, AManagerIsMadeOnceAndMatchedByExactClass) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  Derived& derived = entry.GetManager<Derived>();
  EXPECT_EQ(&entry.GetManager<Derived>(), &derived);
  EXPECT_EQ(Take(), (Strings{"p.init"}));
  // Derived is a Base, yet asking for Base makes a second manager, because the lookup compares the
  // exact class and does not accept subclasses.
  Base& base = entry.GetManager<Base>();
  EXPECT_NE(static_cast<Base*>(&derived), &base);
  EXPECT_EQ(typeid(base), typeid(Base));
  EXPECT_EQ(Take(), (Strings{"p.init"}));
  EXPECT_EQ(entry.Managers().size(), 2u);
}

TEST_F(FrameworkEntryTest, PassesRunInPriorityOrderAndShutdownInReverse) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<A0>();
  entry.GetManager<B100>();
  entry.GetManager<C10>();
  entry.GetManager<D60>();
  entry.GetManager<E0>();
  // This frame and the Take after it clear away the init lines and whatever the first frame
  // brings, so that the measured frame stands alone.
  world.RunFrame(0.01f);
  Take();
  // At half speed a frame of 0.04 gives modules a scaled time of 0.02 and a real time of 0.04.
  // Lower priority numbers run first: a and e share 0 and keep their creation order, then come c
  // with 10, d with 60 and b with 100, although b was made second.
  world.Time().timeScale = 0.5f;
  world.RunFrame(0.04f);  // scaled 0.02: one fixed step
  EXPECT_EQ(Take(), (Strings{"a.fixed:0.020000", "e.fixed:0.020000", "c.fixed:0.020000", "d.fixed:0.020000",
                             "b.fixed:0.020000", "a.update:0.020000/0.040000", "e.update:0.020000/0.040000",
                             "c.update:0.020000/0.040000", "d.update:0.020000/0.040000", "b.update:0.020000/0.040000"}));
  // Destroying the object shuts the modules down at once, in exactly the reverse order, with e
  // before a among the equals. TryInstance then reports null and does not make a new entry.
  GameObject::DestroyImmediate(entry.GetGameObject().Self());
  EXPECT_EQ(Take(), (Strings{"b.shutdown", "d.shutdown", "c.shutdown", "e.shutdown", "a.shutdown"}));
  EXPECT_EQ(FrameworkEntry::TryInstance(), nullptr);
}

TEST_F(FrameworkEntryTest, AnExceptionEndsThePassAndTheNextFrameStartsOver) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<A0>();
  entry.GetManager<C10>();
  world.RunFrame(0.01f);
  Take();
  int failures = 1;
  onUpdate = [&](const std::string& name) {
    // The decrement happens after the comparison: the first update of a sees 1 and throws, the
    // next sees 0 and goes through.
    if (name == "a" && failures-- > 0) throw std::runtime_error("module failed");
  };
  world.RunFrame(0.01f);
  // The module c is not reached in this frame, and the error is logged without leaving RunFrame.
  EXPECT_EQ(TakeFrames(), (Strings{"a.update:0.010000/0.010000"}));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "module failed"));
  world.RunFrame(0.01f);
  EXPECT_EQ(TakeFrames(), (Strings{"a.update:0.010000/0.010000", "c.update:0.010000/0.010000"}));
}

TEST_F(FrameworkEntryTest, AManagerMadeDuringAPassStopsItWithAnError) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<A0>();
  entry.GetManager<C10>();
  world.RunFrame(0.01f);
  Take();
  onUpdate = [&](const std::string& name) {
    // The new manager is made and initialised inside a's update, which changes the list being
    // walked. The pass stops there, so c gets no update in this frame.
    if (name == "a") entry.GetManager<B100>();
  };
  world.RunFrame(0.01f);
  EXPECT_EQ(TakeFrames(), (Strings{"a.update:0.010000/0.010000", "b.init"}));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "The manager list changed during a pass"));
  onUpdate = nullptr;
  world.RunFrame(0.01f);
  // In the next frame the new module takes its place by priority, after c.
  EXPECT_EQ(TakeFrames(), (Strings{"a.update:0.010000/0.010000", "c.update:0.010000/0.010000", "b.update:0.010000/0.010000"}));
}

TEST_F(FrameworkEntryTest, AModuleMayDestroyTheEntryDuringItsOwnPass) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<A0>();
  entry.GetManager<C10>();
  world.RunFrame(0.01f);
  Take();
  onUpdate = [&](const std::string& name) {
    // The shutdown of both modules runs inside a's own update. The pass has to notice that the
    // entry is gone when a returns: it must neither update c nor report an error.
    if (name == "a") GameObject::DestroyImmediate(entry.GetGameObject().Self());
  };
  world.RunFrame(0.01f);
  EXPECT_EQ(TakeFrames(), (Strings{"a.update:0.010000/0.010000", "c.shutdown", "a.shutdown"}));
  EXPECT_EQ(FrameworkEntry::TryInstance(), nullptr);
  EXPECT_EQ(Log::RecentCount(LogLevel::Error), 0u);
}

TEST_F(FrameworkEntryTest, AFailingShutdownDoesNotKeepTheOthersFromTheirs) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  entry.GetManager<A0>();
  entry.GetManager<FaultyShutdown>();
  entry.GetManager<B100>();
  Take();
  // Shutdown goes b with 100, f with 50, a with 0. The exception from f is logged and a still gets
  // its call.
  GameObject::DestroyImmediate(entry.GetGameObject().Self());
  EXPECT_EQ(Take(), (Strings{"b.shutdown", "a.shutdown"}));
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "boom"));
}

TEST_F(FrameworkEntryTest, CreateManagerRefusesATypeThatIsNotABuildableManager) {
  FrameworkEntry& entry = FrameworkEntry::Instance();
  // TableA is no manager, so the result is null and an error with its dotted full name, not an
  // exception.
  EXPECT_EQ(entry.CreateManager(Type::Of<TableA>()), nullptr);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "EntryTests.TableA"));
  // Naming ManagerBase as a base gives the type a factory for it. The manager made this way is the
  // one GetManager returns later.
  ManagerBase* made = entry.CreateManager(Type::Of<C10, ManagerBase>());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&entry.GetManager<C10>(), made);
}

TEST_F(FrameworkEntryTest, TheClassTableIsFilledFromTheRegistryWhenTheEntryIsMade) {
  GameClasses::Register<TableA>().Mark<ConfigMarker>();
  const FrameworkEntry& entry = FrameworkEntry::Instance();
  const GameClass* found = entry.types.Find("TableA");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->HasMarker<ConfigMarker>());
  EXPECT_EQ(found->GetType(), Type::Of<TableA>());
  // The table keeps one class per simple name, so the counts match only while no two registered
  // classes share one.
  EXPECT_EQ(entry.types.Count(), GameClasses::Count());
}

// A second component type so the scene-singleton rules can be seen without the entry's modules.
class Lonely : public SceneSingleton<Lonely> {};

TEST_F(FrameworkEntryTest, SceneSingletonUsesAnObjectOfItsNameOrOneFoundInTheScene) {
  // An object with the class's name already exists, so the component is added to it and the object
  // becomes kept across loads.
  GameObject& named = GameObject::Create("Lonely");
  Lonely& made = Lonely::Instance();
  EXPECT_EQ(&made.GetGameObject(), &named);
  EXPECT_TRUE(named.IsKeptAcrossLoads());

  // With the first instance gone, a component placed on an object of another name is found and
  // used, and its object is kept as well.
  GameObject::DestroyImmediate(named.Self());
  EXPECT_EQ(Lonely::TryInstance(), nullptr);
  GameObject& holder = GameObject::Create("holder");
  Lonely& placed = holder.AddComponent<Lonely>();
  EXPECT_EQ(&Lonely::Instance(), &placed);
  EXPECT_TRUE(holder.IsKeptAcrossLoads());
}

TEST_F(FrameworkEntryTest, WithTwoPresentSceneSingletonTakesOneAndChangesNothing) {
  GameObject& first = GameObject::Create("first");
  GameObject& second = GameObject::Create("second");
  Lonely& a = first.AddComponent<Lonely>();
  Lonely& b = second.AddComponent<Lonely>();
  // Counted before the call to Instance, to show that it makes no further object when two
  // candidates exist. Which of the two is returned is left open.
  const std::size_t objects = world.ObjectCount();
  Lonely& chosen = Lonely::Instance();
  EXPECT_TRUE(&chosen == &a || &chosen == &b);
  EXPECT_EQ(world.ObjectCount(), objects);
  EXPECT_FALSE(first.IsKeptAcrossLoads());
  EXPECT_FALSE(second.IsKeptAcrossLoads());
}

}  // namespace
