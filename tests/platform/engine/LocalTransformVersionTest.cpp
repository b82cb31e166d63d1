// The local transform version: it moves with the object's own position, rotation and scale
// and with nothing else, so a subtree whose only change is its root's transform keeps
// SubtreeVersion() - LocalTransformVersion() and any other change shows in that difference.
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

class TransformMarker : public Component {};

struct MoveEdit {
  const char* name;
  std::function<void(GameObject& object, GameObject& child)> change;
  bool moves;         // the object's local transform version changes
  bool onlyMovement;  // the difference stays: nothing else in the subtree changed
};

TEST(LocalTransformVersion, TellsTheObjectsOwnMovementFromEveryOtherChange) {
  const MoveEdit edits[] = {
      {"position", [](GameObject& o, GameObject&) { o.SetLocalPosition({3.f, 0.f, 0.f}); }, true, true},
      {"rotation", [](GameObject& o, GameObject&) { o.SetLocalRotation(15.f); }, true, true},
      {"scale", [](GameObject& o, GameObject&) { o.SetLocalScale({2.f, 1.f, 1.f}); }, true, true},
      {"world position", [](GameObject& o, GameObject&) { o.SetWorldPosition({0.f, 4.f, 0.f}); }, true, true},
      {"same position", [](GameObject& o, GameObject&) { o.SetLocalPosition(o.LocalPosition()); }, false, true},
      {"child moved", [](GameObject&, GameObject& c) { c.SetLocalPosition({1.f, 1.f, 0.f}); }, false, false},
      {"component added", [](GameObject& o, GameObject&) { o.AddComponent<TransformMarker>(); }, false, false},
      {"deactivated", [](GameObject& o, GameObject&) { o.SetActive(false); }, false, false},
      {"child reordered", [](GameObject&, GameObject& c) { c.SetAsFirstSibling(); }, false, false},
      {"marked", [](GameObject& o, GameObject&) { o.MarkChanged(); }, false, false},
      {"moved and marked",
       [](GameObject& o, GameObject&) {
         o.SetLocalPosition({5.f, 5.f, 0.f});
         o.MarkChanged();
       },
       true, false},
  };
  for (const MoveEdit& edit : edits) {
    SCOPED_TRACE(edit.name);
    World world;
    GameObject& root = GameObject::Create("Root");
    GameObject& object = GameObject::Create("Object", &root);
    GameObject::Create("First", &object);
    GameObject& child = GameObject::Create("Child", &object);
    const std::uint32_t moves = object.LocalTransformVersion();
    const std::uint32_t rest = object.SubtreeVersion() - moves;
    const std::uint32_t rootMoves = root.LocalTransformVersion();
    edit.change(object, child);
    EXPECT_EQ(object.LocalTransformVersion() != moves, edit.moves);
    EXPECT_EQ(object.SubtreeVersion() - object.LocalTransformVersion() == rest, edit.onlyMovement);
    // Ancestors see a change below them, never a movement of their own.
    EXPECT_EQ(root.LocalTransformVersion(), rootMoves);
  }
}

}  // namespace
}  // namespace Engine
