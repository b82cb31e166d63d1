/*
 * Tests the named object pools: each is registered with a template, two callbacks and a capacity,
 * hands objects out through Spawn and takes them back through Despawn. The fixture's callbacks
 * record the objects they receive and, on return, whether the object was still active, which
 * reveals the order of deactivation and callback. Where a pool itself destroys objects, the tests
 * run one world frame before they check that a handle is dead. Calls with an unknown pool name are
 * checked by exception text, and the last test covers the separate pool of recycled lists.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/FrameworkEntry.h"
#include "framework/core/QorvinException.h"
#include "framework/pool/ListPool.h"
#include "framework/pool/ObjectPoolManager.h"
#include "platform/engine/Assets.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/log/Log.h"

namespace {

using namespace Qorvin;
using Engine::GameObject;
using Engine::Log;
using Engine::LogLevel;

// The root has a non-zero position, a scale other than 1 and a child, so a test can tell whether a
// spawned object received the template's transform and hierarchy.
std::shared_ptr<const Engine::TemplateAsset> NoteTemplate() {
  Engine::TemplateData data;
  data.root.name = "Note";
  data.root.position = {3.0f, 4.0f, 0.0f};
  data.root.scale = {2.0f, 2.0f, 1.0f};
  Engine::ObjectData band;
  band.name = "Band";
  data.root.children.push_back(band);
  return std::make_shared<Engine::TemplateAsset>("Note", std::move(data));
}

class ObjectPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetStderr(false);
    Log::ClearRecent();
    pools = &FrameworkEntry::Instance().GetManager<ObjectPoolManager>();
  }
  void TearDown() override { Log::SetStderr(true); }
  void Register(const std::string& name, int limit) {
    pools->RegisterSpawnPool(
        name, NoteTemplate(), [this](GameObject& o) { spawned.push_back(&o); },
        [this](GameObject& o) { despawned.push_back({&o, o.ActiveSelf()}); }, limit);
  }

  // The active flag is copied at the moment of the callback, because reading it from the object
  // later would show only its final state.
  struct Returned {
    GameObject* object;
    bool wasActive;
  };
  // A member, so it already exists when SetUp asks for the framework entry.
  Engine::World world;
  ObjectPoolManager* pools = nullptr;
  std::vector<GameObject*> spawned;
  std::vector<Returned> despawned;
};

TEST_F(ObjectPoolTest, AGivenBackObjectIsHandedOutAgainActive) {
  Register("Money/WaveMoney", 40);
  EXPECT_EQ(pools->GetPoolCount("Money/WaveMoney"), 0);
  GameObject* first = pools->Spawn("Money/WaveMoney");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Parent(), nullptr);
  EXPECT_EQ(first->LocalPosition().x, 3.0f);
  EXPECT_EQ(first->LocalScale().x, 2.0f);
  EXPECT_NE(first->FindChild("Band"), nullptr);
  EXPECT_EQ(spawned, (std::vector<GameObject*>{first}));

  pools->Despawn("Money/WaveMoney", first);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_EQ(pools->GetPoolCount("Money/WaveMoney"), 1);
  ASSERT_EQ(despawned.size(), 1u);
  EXPECT_FALSE(despawned[0].wasActive) << "deactivated before the despawn callback";

  GameObject* again = pools->Spawn("Money/WaveMoney");
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->ActiveSelf());
  EXPECT_EQ(pools->GetPoolCount("Money/WaveMoney"), 0);
  // The spawn callback also runs for a reused object, not just for a newly made one.
  EXPECT_EQ(spawned.size(), 2u);
}

TEST_F(ObjectPoolTest, IdleObjectsAreHandedOutOldestFirst) {
  Register("p", 10);
  GameObject* a = pools->Spawn("p");
  GameObject* b = pools->Spawn("p");
  // Given back in the reverse of the spawn order, so the checks show that the order of return
  // decides who is handed out first.
  pools->Despawn("p", b);
  pools->Despawn("p", a);
  EXPECT_EQ(pools->Spawn("p"), b);
  EXPECT_EQ(pools->Spawn("p"), a);
}

TEST_F(ObjectPoolTest, BeyondTheCapacityAGivenBackObjectIsDestroyedAfterItsCallback) {
  Register("p", 2);
  // All three are out at the same time, so they are three different objects and none is a reused
  // one.
  GameObject* objects[] = {pools->Spawn("p"), pools->Spawn("p"), pools->Spawn("p")};
  // Taken while the object is alive. After the destruction only the handle can still be asked, not
  // the raw pointer.
  const auto third = objects[2]->Self();
  // With a capacity of 2 the first two returns are kept. The third finds the pool full, so it
  // reaches the callback still active and is then destroyed.
  for (GameObject* o : objects) pools->Despawn("p", o);
  EXPECT_EQ(pools->GetPoolCount("p"), 2);
  ASSERT_EQ(despawned.size(), 3u);
  EXPECT_EQ(despawned[2].object, objects[2]);
  EXPECT_TRUE(despawned[2].wasActive) << "not deactivated before it is destroyed";
  world.RunFrame(0.01f);
  EXPECT_FALSE(third.IsAlive());
  EXPECT_EQ(pools->Spawn("p"), objects[0]);
  EXPECT_EQ(pools->Spawn("p"), objects[1]);
}

TEST_F(ObjectPoolTest, ANonPositiveCapacityMeansFifty) {
  for (const int limit : {0, -3}) {
    const std::string name = "limit" + std::to_string(limit);
    Register(name, limit);
    std::vector<GameObjectHandle> out;
    // One more than the 50 that are kept, so a pool without a limit would show 51.
    for (int i = 0; i < 51; ++i) out.push_back(pools->Spawn(name));
    pools->Despawns(name, out);
    EXPECT_EQ(pools->GetPoolCount(name), 50) << limit;
  }
}

TEST_F(ObjectPoolTest, DespawnsEmptiesAListButLeavesAnArray) {
  Register("p", 10);
  std::vector<GameObjectHandle> list{pools->Spawn("p"), pools->Spawn("p")};
  pools->Despawns("p", list);
  EXPECT_TRUE(list.empty());
  // A const array cannot be emptied, so its handles still refer to the objects, which now lie idle
  // in the pool. Both objects come from the two returned above, which is why the final count is 2
  // and not 4.
  const std::array<GameObjectHandle, 2> array{pools->Spawn("p"), pools->Spawn("p")};
  pools->Despawns("p", array);
  EXPECT_TRUE(array[0].IsAlive() && array[1].IsAlive());
  EXPECT_EQ(pools->GetPoolCount("p"), 2);
}

TEST_F(ObjectPoolTest, ClearDestroysOnlyIdleObjects) {
  Register("p", 10);
  // Stays out while the pool is cleared, so it must survive and still be accepted when it is given
  // back later.
  GameObject* out = pools->Spawn("p");
  const GameObjectHandle idle = pools->Spawn("p");
  pools->Despawn("p", idle);
  pools->Clear("p");
  EXPECT_EQ(pools->GetPoolCount("p"), 0);
  world.RunFrame(0.01f);
  EXPECT_FALSE(idle.IsAlive());
  ASSERT_TRUE(out->Self().IsAlive());
  pools->Despawn("p", out);
  EXPECT_EQ(pools->GetPoolCount("p"), 1);
  EXPECT_TRUE(pools->IsExistSpawnPool("p"));
}

TEST_F(ObjectPoolTest, ClearAllEmptiesEveryPoolAndKeepsThemRegistered) {
  Register("p", 10);
  Register("q", 10);
  // A spawn followed at once by a despawn leaves one idle object in the pool.
  pools->Despawn("p", pools->Spawn("p"));
  pools->Despawn("q", pools->Spawn("q"));
  pools->ClearAll();
  EXPECT_EQ(pools->GetPoolCount("p"), 0);
  EXPECT_EQ(pools->GetPoolCount("q"), 0);
  EXPECT_TRUE(pools->IsExistSpawnPool("q"));
}

TEST_F(ObjectPoolTest, IdleObjectsDestroyedElsewhereAreNeverHandedOut) {
  Register("p", 10);
  GameObject* object = pools->Spawn("p");
  pools->Despawn("p", object);
  // Takes effect without a frame and without telling the pool, which still holds a handle to the
  // object. The count and the next Spawn must both pass over it.
  GameObject::DestroyImmediate(object->Self());
  EXPECT_EQ(pools->GetPoolCount("p"), 0);
  GameObject* fresh = pools->Spawn("p");
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->Self().IsAlive());
  // Giving back an object that is gone is reported and skipped.
  const GameObjectHandle gone = fresh->Self();
  GameObject::DestroyImmediate(gone);
  pools->Despawn("p", gone);
  EXPECT_TRUE(Log::RecentContains(LogLevel::Error, "no longer exists"));
  EXPECT_EQ(pools->GetPoolCount("p"), 0);
}

// A scene load destroys the idle copies while the pool still holds their handles: they no longer
// take up the capacity, whether or not anyone asked for the count in between.
TEST_F(ObjectPoolTest, IdleObjectsDestroyedElsewhereFreeTheirPlacesForReturnedOnes) {
  Register("p", 2);
  GameObject* objects[] = {pools->Spawn("p"), pools->Spawn("p"), pools->Spawn("p"), pools->Spawn("p")};
  pools->Despawn("p", objects[0]);
  pools->Despawn("p", objects[1]);
  GameObject::DestroyImmediate(objects[0]->Self());
  GameObject::DestroyImmediate(objects[1]->Self());
  const GameObjectHandle third = objects[2]->Self();
  const GameObjectHandle fourth = objects[3]->Self();
  // The two dead handles must not count towards the capacity of 2, or this object and the next
  // would find the pool full and be destroyed. The count has not been asked for since the
  // destruction, so Despawn itself has to discount them.
  pools->Despawn("p", third);
  pools->Despawn("p", fourth);
  world.RunFrame(0.01f);
  ASSERT_TRUE(third.IsAlive());
  ASSERT_TRUE(fourth.IsAlive());
  EXPECT_FALSE(third.Get()->ActiveSelf()) << "kept idle, not destroyed";
  EXPECT_EQ(pools->GetPoolCount("p"), 2);
  EXPECT_EQ(pools->Spawn("p"), third.Get());
  EXPECT_EQ(pools->Spawn("p"), fourth.Get());
}

TEST_F(ObjectPoolTest, RegistrationAndTheMessagesForUnknownPools) {
  Register("TxtMoveable", 100);
  try {
    Register("TxtMoveable", 100);
    // Reached only if the second registration did not throw; without it the test would pass
    // silently in that case.
    ADD_FAILURE() << "registered twice";
  } catch (const QorvinException& e) {
    EXPECT_STREQ(e.what(), "注册对象池失败：已存在对象池 TxtMoveable ！");
  }
  // Unregistering frees the name, so the same registration succeeds again below.
  pools->UnRegisterSpawnPool("TxtMoveable");
  EXPECT_FALSE(pools->IsExistSpawnPool("TxtMoveable"));
  Register("TxtMoveable", 100);
  EXPECT_TRUE(pools->IsExistSpawnPool("TxtMoveable"));

  std::vector<GameObjectHandle> list;
  struct Case {
    std::function<void()> call;
    std::string message;
  };
  // The pool name is checked before the objects are looked at: an empty handle, an empty list and
  // an empty span still throw when the pool is unknown.
  const Case cases[] = {
      {[&] { pools->UnRegisterSpawnPool("x"); }, "移除对象池失败：不存在对象池 x ！"},
      {[&] { pools->GetPoolCount("x"); }, "获取对象数量失败：不存在对象池 x ！"},
      {[&] { pools->Spawn("x"); }, "生成对象失败：不存在对象池 x ！"},
      {[&] { pools->Despawn("x", GameObjectHandle()); }, "回收对象失败：不存在对象池 x ！"},
      {[&] { pools->Despawns("x", list); }, "回收对象失败：不存在对象池 x ！"},
      {[&] { pools->Despawns("x", std::span<const GameObjectHandle>()); }, "回收对象失败：不存在对象池 x ！"},
      {[&] { pools->Clear("x"); }, "清空对象池失败：不存在对象池 x ！"},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const QorvinException& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
  // ClearAll takes no name and IsExistSpawnPool answers false, so neither of them throws for a
  // missing pool.
  EXPECT_NO_THROW(pools->ClearAll());
  EXPECT_FALSE(pools->IsExistSpawnPool("x"));
}

TEST_F(ObjectPoolTest, UnRegisterDestroysTheIdleObjects) {
  Register("p", 10);
  // A handle and not a pointer, since it is queried after the object has been destroyed.
  const GameObjectHandle idle = pools->Spawn("p");
  pools->Despawn("p", idle);
  pools->UnRegisterSpawnPool("p");
  world.RunFrame(0.01f);
  EXPECT_FALSE(idle.IsAlive());
}

TEST(ListPoolTest, AllocateReturnsTheListRecycledLastEmptied) {
  std::vector<int> first{1, 2, 3};
  std::vector<int> second{4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Moving a vector hands over its buffer, so this address identifies the second list when it
  // comes back.
  const int* secondStorage = second.data();
  ListPool<int>::Recycle(std::move(first));
  ListPool<int>::Recycle(std::move(second));
  std::vector<int> got = ListPool<int>::Allocate();
  EXPECT_TRUE(got.empty());
  // The list recycled last is handed out first, and emptying it keeps its buffer for reuse.
  EXPECT_EQ(got.data(), secondStorage);
  // The first list is still cached. The cache is shared by everything that uses ListPool<int>, so
  // this count also needs it to have been empty before the test.
  EXPECT_EQ(ListPool<int>::CachedCount(), 1u);
  ListPool<int>::Allocate();
  EXPECT_EQ(ListPool<int>::CachedCount(), 0u);
  // With nothing cached, Allocate still returns a usable empty list.
  EXPECT_TRUE(ListPool<int>::Allocate().empty());
}

}  // namespace
