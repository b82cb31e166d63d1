/*
 * Checks that scene components are driven in the order of their call level, from being enabled
 * until they are disabled or the entry is gone. Each component writes its calls to a shared list
 * that the tests compare. Some tests run whole frames through the world and the entry, while
 * others call the static manager directly to see a single pass without physics steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/core/FrameworkEntry.h"
#include "framework/core/SceneBehaviourExtend.h"
#include "framework/core/SceneBehaviourManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace {

using namespace Qorvin;
using Engine::GameObject;
using Strings = std::vector<std::string>;

Strings visits;

class Driven : public SceneBehaviourExtend {
 public:
  std::string label;
  std::function<void()> onUpdate;
  void OnUpdate(float deltaTime) override {
    // The visit is noted before the hook runs, so a component that changes the list still appears
    // in its own pass.
    visits.push_back(label + ":" + std::to_string(deltaTime));
    if (onUpdate) onUpdate();
  }
  void OnFixedUpdate(float) override { visits.push_back(label + ".fixed"); }
  void OnLateUpdate() override { visits.push_back(label + ".late"); }
};

class SceneBehaviourTest : public ::testing::Test {
 protected:
  void SetUp() override { visits.clear(); }
  Driven& Make(const std::string& label, int callLevel) {
    GameObject& object = GameObject::Create(label);
    // The object stays inactive while the label and level are set. Activating it afterwards
    // enables the component and registers it with its final level; otherwise it would be sorted by
    // the default one.
    object.SetActive(false);
    Driven& driven = object.AddComponent<Driven>();
    driven.label = label;
    driven.callLevel = callLevel;
    object.SetActive(true);
    return driven;
  }
  Strings Labels() {
    Strings labels;
    // Cuts the time off "a:0.500000" to leave "a". A visit without a colon, such as "a.fixed", is
    // kept whole, because find then returns npos and substr takes everything.
    for (const auto& visit : visits) labels.push_back(visit.substr(0, visit.find(':')));
    visits.clear();
    return labels;
  }
  Engine::World world;
};

TEST_F(SceneBehaviourTest, EnabledComponentsAreDrivenByCallLevelThroughTheEntry) {
  // Created out of order on purpose: the levels 5, -1 and 1 must come out as early, middle, late.
  Make("late", 5);
  Make("early", -1);
  Make("middle", 1);
  EXPECT_TRUE(SceneBehaviourManager::IsInit());
  EXPECT_EQ(FrameworkEntry::Instance().Managers().size(), 1u);
  world.RunFrame(0.01f);
  visits.clear();
  world.RunFrame(0.02f);  // one physics step, then the frame
  EXPECT_EQ(Labels(), (Strings{"early.fixed", "middle.fixed", "late.fixed", "early", "middle", "late"}));
  SceneBehaviourManager::OnLateUpdate();  // no framework pass calls it
  EXPECT_EQ(Labels(), (Strings{"early.late", "middle.late", "late.late"}));
}

TEST_F(SceneBehaviourTest, EnablingTwiceRegistersOnceAndDisablingStopsTheCalls) {
  Driven& a = Make("a", 1);
  // The component registered itself when it was enabled, so this second Add must change nothing.
  SceneBehaviourManager::Add(&a);
  EXPECT_EQ(SceneBehaviourManager::Count(), 1u);
  a.SetEnabled(false);
  EXPECT_EQ(SceneBehaviourManager::Count(), 0u);
  SceneBehaviourManager::OnUpdate(0.5f);
  EXPECT_TRUE(visits.empty());
  a.SetEnabled(true);
  SceneBehaviourManager::OnUpdate(0.5f);
  EXPECT_EQ(visits, (Strings{"a:0.500000"}));
}

TEST_F(SceneBehaviourTest, RemovalDuringAPassLetsTheLastTakeThePlaceUnvisited) {
  Driven& a = Make("a", 1);
  Driven& b = Make("b", 2);
  Make("c", 3);
  Make("d", 4);
  b.onUpdate = [&] { a.SetEnabled(false); };
  SceneBehaviourManager::OnUpdate(0.1f);
  // b removes a at index 0; d moves there and is skipped; c is still visited.
  EXPECT_EQ(Labels(), (Strings{"a", "b", "c"}));
  // The list is now d, b, c, and the order stays that way: filling the gap with the last element
  // does not sort again by level. The hook on b runs once more but finds a already disabled.
  SceneBehaviourManager::OnUpdate(0.1f);
  EXPECT_EQ(Labels(), (Strings{"d", "b", "c"}));
}

TEST_F(SceneBehaviourTest, AfterTheEntryIsGoneANewOneDrivesNewComponents) {
  Make("a", 1);
  // Destroying the entry empties the list although component a still exists and is enabled. A
  // later component starts a new entry, and a is not taken back, so only b is visited.
  GameObject::DestroyImmediate(FrameworkEntry::Instance().GetGameObject().Self());
  EXPECT_EQ(SceneBehaviourManager::Count(), 0u);
  EXPECT_FALSE(SceneBehaviourManager::IsInit());
  Make("b", 1);
  world.RunFrame(0.01f);
  EXPECT_EQ(Labels(), (Strings{"b"}));
}

}  // namespace
