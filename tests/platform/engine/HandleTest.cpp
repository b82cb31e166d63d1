/*
 * Checks that a handle reads as empty once its target or its world is gone, even when the slot it
 * points to has been given to something new.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"

namespace Engine {
namespace {

class Probe : public Component {};

TEST(EngineHandleTest, ReadsEmptyAfterDestructionAndReusedSlotDoesNotRevive) {
  World world;
  GameObject& first = GameObject::Create("first");
  Probe& probe = first.AddComponent<Probe>();
  const Handle<GameObject> objectHandle(first);
  const Handle<Probe> componentHandle(probe);
  const std::uint32_t oldSlot = objectHandle.Slot();
  ASSERT_TRUE(objectHandle);
  ASSERT_EQ(componentHandle.Get(), &probe);

  GameObject::DestroyImmediate(objectHandle);
  EXPECT_FALSE(objectHandle.IsAlive());
  EXPECT_TRUE(objectHandle == nullptr);
  // A handle that once had a target compares equal to nullptr but can still be told from one never
  // set.
  EXPECT_FALSE(objectHandle.IsNull());  // dead, not unset
  EXPECT_EQ(componentHandle.Get(), nullptr);

  // The freed slots are handed out again; the old handles must stay empty.
  GameObject& second = GameObject::Create("second");
  second.AddComponent<Probe>();
  const Handle<GameObject> secondHandle(second);
  // Either the new object or its component may take the old slot. Without such reuse, the checks
  // below would prove nothing.
  EXPECT_TRUE(secondHandle.Slot() == oldSlot || Handle<Probe>(second.GetComponent<Probe>()).Slot() == oldSlot);
  EXPECT_FALSE(objectHandle.IsAlive());
  EXPECT_FALSE(componentHandle.IsAlive());
  EXPECT_TRUE(secondHandle.IsAlive());
  EXPECT_FALSE(objectHandle == secondHandle);
}

TEST(EngineHandleTest, HandleFromAnEarlierWorldStaysEmpty) {
  // Declared outside the block so that it outlives the first world.
  Handle<GameObject> old;
  {
    World world;
    old = GameObject::Create("a").Self();
  }
  World world;
  GameObject::Create("b");
  EXPECT_FALSE(old.IsAlive());
}

}  // namespace
}  // namespace Engine
