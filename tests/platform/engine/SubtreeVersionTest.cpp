// The subtree version: every real change of what a walk over the tree reads bumps the object and
// its ancestors, an equal value bumps nothing, and siblings are left alone.
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

// Has no behaviour of its own, so a version change comes from adding, disabling or destroying it
// and not from anything it does.
class VersionMarker : public Component {};

// Members are initialised in the order they are declared, so each parent must stand above its
// children. The references do not own the objects; the world does. Child comes before Other, which
// makes SetAsLastSibling a real change of order.
struct Tree {
  GameObject& root = GameObject::Create("Root");
  GameObject& parent = GameObject::Create("Parent", &root);
  GameObject& child = GameObject::Create("Child", &parent);
  GameObject& sibling = GameObject::Create("Sibling", &root);
  GameObject& other = GameObject::Create("Other", &parent);
};

// One change to the child and whether it must bump. childHasComponent asks for a marker to be
// added beforehand, for edits that need a component to work on.
struct Edit {
  const char* name;
  std::function<void(Tree&)> change;
  bool bumps;
  bool childHasComponent = false;
};

class SubtreeVersionTest : public ::testing::Test {
 protected:
  World world;
};

TEST_F(SubtreeVersionTest, RealChangesBumpTheObjectAndItsAncestorsOnly) {
  const Edit edits[] = {
      {"position", [](Tree& t) { t.child.SetLocalPosition({1.f, 2.f, 0.f}); }, true},
      {"same position", [](Tree& t) { t.child.SetLocalPosition(t.child.LocalPosition()); }, false},
      {"rotation", [](Tree& t) { t.child.SetLocalRotation(30.f); }, true},
      {"same rotation", [](Tree& t) { t.child.SetLocalRotation(t.child.LocalRotation()); }, false},
      {"scale", [](Tree& t) { t.child.SetLocalScale({2.f, 2.f, 1.f}); }, true},
      {"same scale", [](Tree& t) { t.child.SetLocalScale(t.child.LocalScale()); }, false},
      {"world position", [](Tree& t) { t.child.SetWorldPosition({5.f, 0.f, 0.f}); }, true},
      {"deactivate", [](Tree& t) { t.child.SetActive(false); }, true},
      {"same activity", [](Tree& t) { t.child.SetActive(true); }, false},
      {"sibling order", [](Tree& t) { t.child.SetAsLastSibling(); }, true},
      {"component added", [](Tree& t) { t.child.AddComponent<VersionMarker>(); }, true},
      {"component disabled", [](Tree& t) { t.child.GetComponentAt(0)->SetEnabled(false); }, true, true},
      {"component destroyed",
       [](Tree& t) { GameObject::DestroyImmediate(Handle<Component>(t.child.GetComponentAt(0))); }, true, true},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    // A new tree for each edit, so no edit sees the effects of another. Earlier trees stay in the
    // world, but the test uses references and never looks objects up by name.
    Tree tree;
    if (edit.childHasComponent) tree.child.AddComponent<VersionMarker>();
    // Read after the marker is added, because adding a component bumps the versions too and would
    // hide an edit that bumps nothing.
    const std::uint32_t root = tree.root.SubtreeVersion(), parent = tree.parent.SubtreeVersion();
    const std::uint32_t child = tree.child.SubtreeVersion(), sibling = tree.sibling.SubtreeVersion();
    const std::uint32_t other = tree.other.SubtreeVersion();
    edit.change(tree);
    // Only tests whether the version differs, so an edit may bump more than once.
    EXPECT_EQ(tree.child.SubtreeVersion() != child, edit.bumps);
    EXPECT_EQ(tree.parent.SubtreeVersion() != parent, edit.bumps);
    EXPECT_EQ(tree.root.SubtreeVersion() != root, edit.bumps);
    EXPECT_EQ(tree.sibling.SubtreeVersion(), sibling);
    EXPECT_EQ(tree.other.SubtreeVersion(), other);
  }
}

TEST_F(SubtreeVersionTest, ReparentingBumpsTheOldAndTheNewAncestors) {
  Tree tree;
  const std::uint32_t parent = tree.parent.SubtreeVersion(), sibling = tree.sibling.SubtreeVersion();
  const std::uint32_t root = tree.root.SubtreeVersion();
  // Parent loses a child and Sibling gains one, so both must change, as must Root above them.
  tree.child.SetParent(&tree.sibling);
  EXPECT_NE(tree.parent.SubtreeVersion(), parent);
  EXPECT_NE(tree.sibling.SubtreeVersion(), sibling);
  EXPECT_NE(tree.root.SubtreeVersion(), root);

  // Read again because the move has already bumped Parent; the next check must see the destruction
  // of Other alone.
  const std::uint32_t before = tree.parent.SubtreeVersion();
  GameObject::DestroyImmediate(tree.other.Self());
  EXPECT_NE(tree.parent.SubtreeVersion(), before);
}

}  // namespace
}  // namespace Engine
