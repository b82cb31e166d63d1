// Finding objects, reparenting, sibling order and the transform.
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

// Two empty component types that differ only in type, so the lookups below can show that a search
// matches on type alone.
class Marker : public Component {};
class OtherMarker : public Component {};

// Compares axis by axis with a tolerance of 1e-4, because turning a point through float sines and
// cosines leaves tiny residues that an exact comparison would reject.
void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class EngineHierarchyTest : public ::testing::Test {
 protected:
  // Create takes no world argument, so a world has to exist before a test makes its first object.
  // GoogleTest builds the fixture anew for each test, so no objects carry over.
  World world;
};

TEST_F(EngineHierarchyTest, FindByNamePathTagAndTypeSeesActiveSceneAndKeptObjects) {
  GameObject& canvas = GameObject::Create("Canvas");
  GameObject& panel = GameObject::Create("Panel", &canvas);
  GameObject& button = GameObject::Create("Button", &panel);
  button.SetTag("Player");
  button.AddComponent<Marker>();
  // Shares the "Player" tag but is inactive, so it would turn up in the results below if a search
  // failed to skip inactive objects.
  GameObject& hidden = GameObject::Create("Hidden", &canvas);
  hidden.SetActive(false);
  hidden.SetTag("Player");
  hidden.AddComponent<OtherMarker>();
  GameObject& manager = GameObject::Create("Manager");
  manager.SetTag("Player");
  manager.AddComponent<Marker>();
  GameObject::KeepAcrossLoads(manager.Self());

  EXPECT_EQ(GameObject::Find("Button"), &button);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), &button);
  EXPECT_EQ(GameObject::Find("Panel/Button"), nullptr);  // a path starts at a root
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Hidden"), nullptr);
  EXPECT_EQ(GameObject::Find("Manager"), &manager);
  EXPECT_EQ(GameObject::FindWithTag("Player"), &button);
  // The vectors are compared in order: the scene's button comes before the kept manager, and the
  // inactive object is left out.
  EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player"), (std::vector<GameObject*>{&button, &manager}));
  EXPECT_EQ(GameObject::FindObjectOfType<Marker>(), button.GetComponent<Marker>());
  EXPECT_EQ(GameObject::FindObjectsOfType<Marker>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectOfType<OtherMarker>(), nullptr);
  // Passing true widens the search to inactive objects.
  EXPECT_EQ(GameObject::FindObjectOfType<OtherMarker>(true), hidden.GetComponent<OtherMarker>());
  EXPECT_EQ(canvas.GetComponentInChildren<Marker>(), button.GetComponent<Marker>());
  // Asking for the base type matches every component: the Marker on the button plus the
  // OtherMarker on the inactive object make 2.
  EXPECT_EQ(canvas.GetComponentsInChildren<Component>(true).size(), 2u);
  // The upward search begins at the object itself, so the button finds its own component first.
  EXPECT_EQ(button.GetComponentInParent<Marker>(), button.GetComponent<Marker>());
  // Here the path is relative to the canvas, unlike Find, whose path starts at a root.
  EXPECT_EQ(canvas.FindChild("Panel/Button"), &button);
  EXPECT_EQ(canvas.FindChild("Panel/Nope"), nullptr);
  EXPECT_EQ(button.Path(), "Canvas/Panel/Button");
}

TEST_F(EngineHierarchyTest, ReparentKeepingWorldPlacementOrLocalValues) {
  GameObject& a = GameObject::Create("a");
  a.SetLocalPosition({10, 0, 0});
  a.SetLocalRotation(90);
  // Equal x and y scales keep the rotated child free of skew, so its world scale still fits in one
  // vector.
  a.SetLocalScale({2, 2, 1});
  GameObject& b = GameObject::Create("b");
  b.SetLocalPosition({10, 4, 0});
  b.SetLocalRotation(30);

  b.SetParent(&a, true);
  ExpectNear(b.WorldPosition(), {10, 4, 0});
  EXPECT_NEAR(b.WorldRotation(), 30.0f, 1e-4f);
  ExpectNear(b.LocalPosition(), {2, 0, 0});  // 4 up, turned back 90 degrees, halved
  ExpectNear(b.LossyScale(), {1, 1, 1});

  GameObject& c = GameObject::Create("c");
  c.SetLocalPosition({1, 0, 0});
  c.SetParent(&a, false);
  ExpectNear(c.LocalPosition(), {1, 0, 0});
  // Scale first, then rotation, then position: (1, 0) doubles to (2, 0), turns 90 degrees to (0,
  // 2), and adding (10, 0) gives (10, 2).
  ExpectNear(c.WorldPosition(), {10, 2, 0});
  ExpectNear(a.InverseTransformPoint(c.WorldPosition()), {1, 0, 0});

  c.SetWorldPosition({0, 0, 0});
  ExpectNear(c.WorldPosition(), {0, 0, 0});
  // Without the second argument the world placement is kept, so b stays at (10, 4).
  b.SetParent(nullptr);
  ExpectNear(b.WorldPosition(), {10, 4, 0});
  EXPECT_EQ(b.Parent(), nullptr);
}

TEST_F(EngineHierarchyTest, ReparentUnderItselfOrADescendantIsRefused) {
  // The refusals are expected, so stderr is silenced around them; the recent-message store still
  // records them for the check at the end.
  Log::SetStderr(false);
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b", &a);
  // Either call would close a loop in the parent links. Both are dropped with a logged error and
  // leave the existing links alone.
  a.SetParent(&b);
  a.SetParent(&a);
  Log::SetStderr(true);
  EXPECT_EQ(a.Parent(), nullptr);
  EXPECT_EQ(b.Parent(), &a);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "is 'a' or below it; ignored"));
}

TEST_F(EngineHierarchyTest, SiblingOrder) {
  GameObject& parent = GameObject::Create("p");
  GameObject& x = GameObject::Create("x", &parent);
  GameObject& y = GameObject::Create("y", &parent);
  GameObject& z = GameObject::Create("z", &parent);
  z.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &z);
  EXPECT_EQ(x.SiblingIndex(), 1u);
  x.SetAsLastSibling();
  EXPECT_EQ((std::vector<GameObject*>(parent.Children().begin(), parent.Children().end())),
            (std::vector<GameObject*>{&z, &y, &x}));
  // An index past the end is clamped: z, y, x becomes z, x, y, which puts y at 2.
  y.SetSiblingIndex(99);
  EXPECT_EQ(y.SiblingIndex(), 2u);
  GameObject& root2 = GameObject::Create("r2");
  // Roots count as siblings of one another in creation order, so "p" is 0 and this one is 1.
  EXPECT_EQ(root2.SiblingIndex(), 1u);
  root2.SetAsFirstSibling();
  EXPECT_EQ(world.RootObjects().front(), &root2);
}

TEST_F(EngineHierarchyTest, KeepingAChildKeepsItsRoot) {
  Log::SetStderr(false);
  GameObject& root = GameObject::Create("root");
  GameObject& child = GameObject::Create("child", &root);
  // Keeping applies to a whole tree, so naming a child keeps its root as well and logs a warning.
  GameObject::KeepAcrossLoads(child.Self());
  Log::SetStderr(true);
  EXPECT_TRUE(root.IsKeptAcrossLoads());
  EXPECT_TRUE(Log::RecentContains(LogLevel::Warning, "its root 'root' is kept"));
}

}  // namespace
}  // namespace Engine
