// The helpers that work on scene objects, driven through a real world.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/util/CommonTools.h"
#include "framework/util/SceneObjectExtension.h"
#include "framework/util/TransformExtension.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Qorvin::CommonTools;
using Qorvin::SceneObjectExtension;
using Qorvin::TransformExtension;

// Rotations go through float trigonometry, so components are compared within 1e-4 instead of
// exactly.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Counts the callbacks, because a needless second activation would not show in the active flag
// itself.
class CountsEnables : public Engine::Component {
 public:
  int enables = 0;
  int disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class SceneHelpersTest : public testing::Test {
 protected:
  Engine::World world;
};

TEST_F(SceneHelpersTest, FindTheChildNodePrefersADirectChildThenSearchesDepthFirst) {
  GameObject& root = GameObject::Create("Root");
  GameObject& a = GameObject::Create("A", &root);
  // Made before the direct child of the same name, so a plain depth-first search would meet this
  // one first, under A.
  GameObject& deep = GameObject::Create("Target", &a);
  GameObject& b = GameObject::Create("B", &root);
  GameObject& bTarget = GameObject::Create("Other", &b);
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "Target"), &deep) << "a grandchild";
  GameObject& direct = GameObject::Create("Target", &root);
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "Target"), &direct)
      << "a direct child wins over a deeper one created earlier";
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "Other"), &bTarget);
  // A slash makes the name a path of children below the root.
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "B/Other"), &bTarget);
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "Missing"), nullptr);
  EXPECT_EQ(TransformExtension::FindTheChildNode(root, "Root"), nullptr) << "not itself";
}

TEST_F(SceneHelpersTest, VisibleTouchesTheActiveFlagOnlyWhenItChanges) {
  GameObject& go = GameObject::Create("Go");
  auto& counter = go.AddComponent<CountsEnables>();
  SceneObjectExtension::Visible(go, true);
  // The single enable comes from adding the component to an active object; Visible(true) adds
  // none.
  EXPECT_EQ(counter.enables, 1) << "already visible: no second enable";
  SceneObjectExtension::Visible(counter, false);
  // The line above already hid the object through its component, so this call changes nothing and
  // disables stays at 1.
  TransformExtension::Visible(go, false);
  EXPECT_FALSE(go.ActiveSelf());
  EXPECT_EQ(counter.disables, 1);
  TransformExtension::Visible(go, true);
  EXPECT_EQ(counter.enables, 2);
}

TEST_F(SceneHelpersTest, SetLayerIncludeChildrenReachesInactiveDescendants) {
  GameObject& root = GameObject::Create("Root");
  GameObject& child = GameObject::Create("Child", &root);
  // Turned off before the layer is set, so a walk that skipped inactive objects would miss both
  // the child and the grandchild.
  child.SetActive(false);
  GameObject& grandchild = GameObject::Create("Grandchild", &child);
  GameObject& other = GameObject::Create("Other");
  SceneObjectExtension::SetLayerIncludeChildren(root, 5);
  EXPECT_EQ(root.Layer(), 5);
  EXPECT_EQ(child.Layer(), 5);
  EXPECT_EQ(grandchild.Layer(), 5);
  EXPECT_EQ(other.Layer(), 0);
}

TEST_F(SceneHelpersTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  GameObject& go = GameObject::Create("Go");
  const auto handle = go.Self();
  SceneObjectExtension::Destroy(go);
  // The object stays usable for the rest of the frame; the handle reports it dead only after
  // RunFrame.
  EXPECT_TRUE(handle.IsAlive());
  world.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(handle.IsAlive());
}

TEST_F(SceneHelpersTest, TraverseIsBreadthFirstAndSurvivesDestroyedEntries) {
  GameObject& root = GameObject::Create("R");
  GameObject& a = GameObject::Create("A", &root);
  GameObject& b = GameObject::Create("B", &root);
  GameObject::Create("A1", &a);
  GameObject::Create("B1", &b);
  // Created after B1 on purpose: the walk must follow the tree, level by level and parent by
  // parent, not the order of creation.
  GameObject::Create("A2", &a);
  std::vector<std::string> order;
  TransformExtension::TraverseTransform(root, [&](GameObject& go) { order.push_back(go.Name()); });
  EXPECT_EQ(order, (std::vector<std::string>{"R", "A", "B", "A1", "A2", "B1"}));

  order.clear();
  TransformExtension::TraverseTransform(root, [&](GameObject& go) {
    order.push_back(go.Name());
    // B is a sibling still waiting for its turn when A is visited. It is destroyed at once, so the
    // walk must check that an entry is alive before using it. B and its child B1 drop out, while
    // A's children are still reached.
    if (go.Name() == "A") GameObject::DestroyImmediate(b.Self());
  });
  EXPECT_EQ(order, (std::vector<std::string>{"R", "A", "A1", "A2"}));
}

TEST_F(SceneHelpersTest, IdentityAndOneComponentSetters) {
  GameObject& go = GameObject::Create("Go");
  go.SetLocalPosition({1, 2, 3});
  go.SetLocalRotation(30);
  go.SetLocalScale({2, 2, 2});
  TransformExtension::SetLocalPosX(go, 9);
  TransformExtension::SetLocalPosY(go, 8);
  // Only x and y were set, so z keeps the 3 it had before.
  ExpectNear(go.LocalPosition(), {9, 8, 3});
  TransformExtension::SetLocalPosZ(go, 7);
  ExpectNear(go.LocalPosition(), {9, 8, 7});
  TransformExtension::SetLocalEulerZ(go, 45);
  EXPECT_FLOAT_EQ(go.LocalRotation(), 45);
  TransformExtension::TransformIdentity(go);
  ExpectNear(go.LocalPosition(), {0, 0, 0});
  ExpectNear(go.LocalScale(), {1, 1, 1});
  EXPECT_FLOAT_EQ(go.LocalRotation(), 0);
}

TEST_F(SceneHelpersTest, FacingTurnsTheGivenAxisTowardsTheTarget) {
  GameObject& go = GameObject::Create("Go");
  go.SetWorldPosition({1, 1, 0});
  // From (1, 1) the target lies straight up, so the x axis has to turn to 90 degrees.
  TransformExtension::FaceToTargetWorldSpace(go, {1, 0, 0}, {1, 5, 0});
  EXPECT_NEAR(go.WorldRotation(), 90, 1e-3);
  // The target lies to the left, at 180 degrees. The given y axis already points 90 degrees ahead
  // of the object's rotation, so 180 - 90 = 90.
  TransformExtension::FaceToTargetWorldSpace(go, {0, 1, 0}, {-3, 1, 0});
  EXPECT_NEAR(go.WorldRotation(), 90, 1e-3);

  go.SetWorldRotation(10);
  // The offset to the target is (0, -5, 0), which is -90 degrees from the x axis. The self-space
  // form adds that turn to the present rotation: 10 - 90 = -80.
  EXPECT_NEAR(TransformExtension::GetFaceToTargetSelfSpace(go, {1, 0, 0}, {1, -4, 0}), -80, 1e-3);
  EXPECT_NEAR(go.WorldRotation(), 10, 1e-3) << "the Get form changes nothing";
  // The given direction is 180 degrees from the axis, and 10 + 180 = 190.
  TransformExtension::FaceToDirectionSelfSpace(go, {1, 0, 0}, {-1, 0, 0});
  EXPECT_NEAR(go.WorldRotation(), 190, 1e-3);
}

TEST_F(SceneHelpersTest, RotateAroundMovesThePositionAndReportsTheTurnedRotation) {
  GameObject& go = GameObject::Create("Go");
  go.SetWorldPosition({2, 0, 0});
  go.SetWorldRotation(5);
  // The offset from the pivot, (1, 0), turns into (0, 1), so the object lands on (1, 1, 0). Only
  // the position is written: 5 + 90 = 95 is returned, and a caller who wants the object turned as
  // well must set it.
  EXPECT_NEAR(TransformExtension::MyRotateAround(go, {1, 0, 0}, {0, 0, 1}, 90), 95, 1e-3);
  ExpectNear(go.WorldPosition(), {1, 1, 0});
  EXPECT_NEAR(go.WorldRotation(), 5, 1e-3);
  // The axis is reversed, which undoes the first move, and its length of 2 must not change the
  // angle.
  TransformExtension::MyRotateAround(go, {1, 0, 0}, {0, 0, -2}, 90);
  ExpectNear(go.WorldPosition(), {2, 0, 0});
  // About the x axis a point on the axis stays, one off it swings from y into z.
  TransformExtension::MyRotateAround(go, {0, 0, 0}, {1, 0, 0}, 90);
  ExpectNear(go.WorldPosition(), {2, 0, 0});
  go.SetWorldPosition({0, 1, 0});
  // A turn about x adds nothing to the rotation about z, so the result stays at 5.
  EXPECT_NEAR(TransformExtension::MyRotateAround(go, {0, 0, 0}, {1, 0, 0}, 90), 5, 1e-3);
  ExpectNear(go.WorldPosition(), {0, 0, 1});
}

TEST_F(SceneHelpersTest, RandomObjectIsUniformOverTheWholeList) {
  // A fixed seed makes the counts repeatable. With 4000 draws over four values the standard
  // deviation is about 27, so the margin of 150 is wide, yet an end value that is never or rarely
  // drawn would fail.
  Engine::Random::Seed(11);
  std::vector<char> list{'a', 'b', 'c', 'd'};
  std::map<char, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[CommonTools::GetRandomObject(list)];
  ASSERT_EQ(counts.size(), 4u);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, 1000, 150) << value;
  std::vector<char> empty;
  EXPECT_THROW(CommonTools::GetRandomObject(empty), std::out_of_range);
}

TEST(CommonToolsGeometry, DirectionsDistancesAndBezierPoints) {
  // The angle starts at the z axis and turns towards x, unlike the usual angle measured from x.
  ExpectNear(CommonTools::DirFromAngle(0), {0, 0, 1});
  ExpectNear(CommonTools::DirFromAngle(90), {1, 0, 0});
  // The result is the squared distance, 9 + 16 + 0 = 25, not 5. Limits compared with it must be
  // squared too.
  EXPECT_FLOAT_EQ(CommonTools::GetVec3Distance({1, 2, 3}, {4, 6, 3}), 25);
  // The weights at t = 0.5 are 0.25, 0.5 and 0.25, so x is 0.5 + 0.5 = 1 and y is 0.5 * 2 = 1. The
  // curve does not pass through the middle point.
  ExpectNear(CommonTools::GetBezierPoint(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}), {1, 1, 0});
  // Four segments give five points, both ends included. The last argument lifts the control point
  // above the middle, and the curve reaches half of that: 2 gives a y of 1 at points[2].
  const auto points = CommonTools::GetBezierPointArr({0, 0, 0}, {4, 0, 0}, 4, 2);
  ASSERT_EQ(points.size(), 5u);
  ExpectNear(points.front(), {0, 0, 0});
  ExpectNear(points[2], {2, 1, 0});
  ExpectNear(points.back(), {4, 0, 0});
  // Zero segments still return two points, as one segment would.
  EXPECT_EQ(CommonTools::GetBezierPointArr({0, 0, 0}, {1, 0, 0}, 0, 1).size(), 2u);
}

TEST_F(SceneHelpersTest, BezierBetweenObjectsUsesWorldPositions) {
  GameObject& parent = GameObject::Create("P");
  parent.SetWorldPosition({10, 0, 0});
  // Left at its parent's place, so its world x is 10. The middle is then (10 + 14) / 2 = 12; local
  // positions would give 7.
  GameObject& a = GameObject::Create("A", &parent);
  GameObject& b = GameObject::Create("B");
  b.SetWorldPosition({14, 0, 0});
  const auto points = CommonTools::GetBezierPointArr(a, b, 2, 4);
  ASSERT_EQ(points.size(), 3u);
  ExpectNear(points[1], {12, 2, 0});
}

}  // namespace
