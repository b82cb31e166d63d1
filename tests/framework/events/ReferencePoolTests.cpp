/*
 * Checks ReferencePool, the static store that keeps idle objects in one collection per class name,
 * and ReferenceCollection, the queue behind each name. Release clears an object and files it under
 * its own class; Acquire hands out the oldest idle one, or builds a new one when none is waiting.
 * Since the pool is shared by the process, the fixture empties it before and after each test,
 * which allows fixed counts to be compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/Type.h"
#include "framework/events/ReferencePool.h"
#include "tests/framework/events/EventTestArgs.h"

namespace {

using namespace Qorvin;
using EventTests::BgArgs;
using EventTests::MoneyArgs;

class ReferencePoolTest : public ::testing::Test {
 protected:
  void SetUp() override { ReferencePool::ClearAll(); }
  void TearDown() override { ReferencePool::ClearAll(); }
};

TEST_F(ReferencePoolTest, AnAcquiredObjectComesBackClearedOnTheNextAcquire) {
  auto first = ReferencePool::Acquire<MoneyArgs>();
  first->amount = 9;
  const MoneyArgs* address = first.get();
  ReferencePool::Release(std::move(first));
  const auto second = ReferencePool::Acquire<MoneyArgs>();
  EXPECT_EQ(second.get(), address);
  EXPECT_EQ(second->amount, 0);
  // One clear in total: Release did it, and Acquire did not clear again. A new object would show
  // 0.
  EXPECT_EQ(second->clears, 1);
}

TEST_F(ReferencePoolTest, IdleObjectsAreHandedOutOldestFirst) {
  auto a = ReferencePool::Acquire<MoneyArgs>();
  auto b = ReferencePool::Acquire<MoneyArgs>();
  auto c = ReferencePool::Acquire<MoneyArgs>();
  // The release order b, a, c differs from both the order of creation and its reverse, so only a
  // queue passes.
  const MoneyArgs* order[] = {b.get(), a.get(), c.get()};
  ReferencePool::Release(std::move(b));
  ReferencePool::Release(std::move(a));
  ReferencePool::Release(std::move(c));
  // Each acquired object is destroyed at the end of its check and does not go back, so the next
  // call must yield the next in line.
  for (const MoneyArgs* expected : order) EXPECT_EQ(ReferencePool::Acquire<MoneyArgs>().get(), expected);
}

TEST_F(ReferencePoolTest, ReleaseThroughTheBaseFilesUnderTheObjectsOwnClass) {
  std::unique_ptr<GlobalEventArgs> base = ReferencePool::Acquire<MoneyArgs>();
  ReferencePool::Release(std::move(base));
  EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 1u);
  EXPECT_EQ(ReferencePool::GetReferenceCollection("Qorvin.GlobalEventArgs").RefCount(), 0u);
  // This object was never acquired from the pool. Release takes it all the same and files it by
  // its real class, not by the pointer type.
  ReferencePool::Release(std::unique_ptr<IReference>(std::make_unique<UICloseEventArgs>()));
  EXPECT_EQ(ReferencePool::GetReferenceCollection("Qorvin.UICloseEventArgs").RefCount(), 1u);
}

TEST_F(ReferencePoolTest, CountGrowsOnFirstUseOfAClassAndShrinksOnlyThroughClearAll) {
  EXPECT_EQ(ReferencePool::Count(), 0u);
  auto money = ReferencePool::Acquire<MoneyArgs>();
  EXPECT_EQ(ReferencePool::Count(), 1u);
  ReferencePool::Release(std::move(money));
  // The result is dropped and destroyed, yet the count stays at 1, because Count tells how many
  // collections there are and not how many objects are idle.
  ReferencePool::Acquire<MoneyArgs>();
  EXPECT_EQ(ReferencePool::Count(), 1u);
  ReferencePool::Release(std::make_unique<BgArgs>());
  EXPECT_EQ(ReferencePool::Count(), 2u);
  // Naming a class for the first time opens its collection even when the call only empties it,
  // hence 3. For BgArgs below, the objects go and the collection stays.
  ReferencePool::RemoveAll<UICloseEventArgs>();
  EXPECT_EQ(ReferencePool::Count(), 3u);
  ReferencePool::RemoveAll<BgArgs>();
  EXPECT_EQ(ReferencePool::Count(), 3u);
  EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.BgArgs").RefCount(), 0u);
  ReferencePool::ClearAll();
  EXPECT_EQ(ReferencePool::Count(), 0u);
}

TEST_F(ReferencePoolTest, AfterClearAllAClassSeenBeforeGetsAFreshCollection) {
  // The second round runs with classes the pool has met before, so anything still tied to a
  // collection dropped by ClearAll would show up there.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ReferencePool::Release(ReferencePool::Acquire<MoneyArgs>());
    ReferencePool::Release(std::unique_ptr<GlobalEventArgs>(std::make_unique<BgArgs>()));
    EXPECT_EQ(ReferencePool::Count(), 2u);
    ReferencePool::ClearAll();
    EXPECT_EQ(ReferencePool::Count(), 0u);
    // Released, acquired and emptied again, by class and through a base.
    auto fresh = std::make_unique<MoneyArgs>();
    const MoneyArgs* address = fresh.get();
    ReferencePool::Release(std::move(fresh));
    EXPECT_EQ(fresh, nullptr);
    EXPECT_EQ(ReferencePool::Count(), 1u);
    EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.MoneyArgs").RefCount(), 1u);
    EXPECT_EQ(ReferencePool::Acquire<MoneyArgs>().get(), address);
    ReferencePool::Release(std::unique_ptr<GlobalEventArgs>(std::make_unique<BgArgs>()));
    EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.BgArgs").RefCount(), 1u);
    ReferencePool::RemoveAll<BgArgs>();
    EXPECT_EQ(ReferencePool::GetReferenceCollection("EventTests.BgArgs").RefCount(), 0u);
    ReferencePool::ClearAll();
  }
}

TEST_F(ReferencePoolTest, AcquireByTypeValueUsesIdleObjectsThenTheTypesFactory) {
  ReferenceCollection& collection = ReferencePool::GetReferenceCollection("EventTests.MoneyArgs");
  EXPECT_EQ(collection.Acquire(Type::Of<MoneyArgs>()), nullptr);  // not declared buildable
  // Naming IReference as the base is what lets the type build an object when nothing is idle;
  // without it the line above got null.
  auto made = collection.Acquire(Type::Of<MoneyArgs, IReference>());
  ASSERT_NE(made, nullptr);
  EXPECT_NE(dynamic_cast<MoneyArgs*>(made.get()), nullptr);
  const IReference* address = made.get();
  collection.Release(std::move(made));
  // The plain type is enough this time, since an idle object is waiting and nothing has to be
  // built.
  EXPECT_EQ(collection.Acquire(Type::Of<MoneyArgs>()).get(), address);
}

TEST_F(ReferencePoolTest, AnIdleObjectOfAnotherClassUnderTheNameIsNotHandedOutAsT) {
  ReferenceCollection& collection = ReferencePool::GetReferenceCollection("EventTests.MoneyArgs");
  // Goes straight to the collection, which takes the object without comparing its class to the
  // name. ReferencePool::Release would have filed it under BgArgs.
  collection.Release(std::make_unique<BgArgs>());
  // The object of the wrong class is taken out and dropped, so the caller gets null and the
  // collection ends up empty.
  EXPECT_EQ(ReferencePool::Acquire<MoneyArgs>(), nullptr);
  EXPECT_EQ(collection.RefCount(), 0u);
}

TEST_F(ReferencePoolTest, TheRingKeepsOrderAcrossGrowthAndWrapAround) {
  ReferenceCollection collection;
  std::vector<const IReference*> expected;
  // Wrap the ring first, then grow it while wrapped.
  for (int i = 0; i < 6; ++i) collection.Release(std::make_unique<MoneyArgs>());
  // Six in and five out leaves one idle object and a start that has moved on, before twenty more
  // are added: 1 + 20 = 21.
  for (int i = 0; i < 5; ++i) collection.Acquire<MoneyArgs>();
  for (int i = 0; i < 20; ++i) {
    auto item = std::make_unique<MoneyArgs>();
    expected.push_back(item.get());
    collection.Release(std::move(item));
  }
  ASSERT_EQ(collection.RefCount(), 21u);
  collection.Acquire<MoneyArgs>();  // the one left from before
  // The addresses were noted while the collection owned the objects. They are only compared here,
  // and each object is destroyed right after its check.
  for (const IReference* want : expected) EXPECT_EQ(collection.Acquire<MoneyArgs>().get(), want);
  EXPECT_EQ(collection.RefCount(), 0u);
}

}  // namespace
