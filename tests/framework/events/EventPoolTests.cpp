// The event pool's id storage and the lifetime of handler lists replaced while a throw walks
// them: ids on both sides of the array/map split, nested throws, and a shutdown mid-throw.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/events/EventPool.h"
#include "framework/events/ReferencePool.h"
#include "platform/log/Log.h"

namespace {

using namespace Qorvin;

// Takes its Id from a plain field, so one class can stand for ids of any size. ClearRef sets the
// field to 0, itself a usable id, so every Acquire must be followed by setting it.
class IdArgs : public IReference {
 public:
  virtual int Id() const { return id; }
  void ClearRef() override { id = 0; }
  int id = 0;
};

using Pool = EventPool<IdArgs>;

// A handler refers to the Recorder it was bound to, so the object has to stay alive and in place
// for as long as it is subscribed and thrown to.
struct Recorder {
  std::string name;
  std::vector<std::string>* calls = nullptr;
  void OnEvent(const void*, IdArgs& e) { calls->push_back(name + ":" + std::to_string(e.id)); }
};

Pool::Handler On(Recorder& r) { return Pool::Handler::Bind<&Recorder::OnEvent>(r); }

class EventPoolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Log::SetStderr(false);
    ReferencePool::ClearAll();
  }
  void TearDown() override {
    ReferencePool::ClearAll();
    Engine::Log::SetStderr(true);
  }
  void Throw(int id) {
    auto e = ReferencePool::Acquire<IdArgs>();
    e->id = id;
    pool.Throw(nullptr, std::move(e));
  }

  Pool pool;
  std::vector<std::string> calls;
};

TEST_F(EventPoolTest, IdsAnywhereInTheIntRangeReachOnlyTheirOwnHandlers) {
  // Covers small ids, the neighbours 4095 and 4096, far ids, negative ones and both ends of the
  // int range. The lowest value is written as a subtraction because 2147483648 does not fit into
  // an int, so a plain minus sign in front of it would not give an int.
  const int ids[] = {0, 1, 4095, 4096, 70000, -1, -4096, 2147483647, -2147483647 - 1};
  std::vector<Recorder> recorders;
  recorders.reserve(std::size(ids));
  for (int id : ids) recorders.push_back(Recorder{std::to_string(id), &calls});
  // Starts only when all recorders are in the vector, since the handlers refer to its elements and
  // a later reallocation would move them.
  for (std::size_t i = 0; i < std::size(ids); ++i) pool.Subscribe(ids[i], On(recorders[i]));

  for (std::size_t i = 0; i < std::size(ids); ++i) {
    SCOPED_TRACE(ids[i]);
    calls.clear();
    Throw(ids[i]);
    EXPECT_EQ(calls, (std::vector<std::string>{recorders[i].name + ":" + std::to_string(ids[i])}));
    EXPECT_TRUE(pool.Check(ids[i], On(recorders[i])));
  }
  calls.clear();
  // 4094 and -2 lie right beside the subscribed ids 4095 and -1 but have no handler, so these
  // throws must reach nobody.
  Throw(4094);
  Throw(-2);
  EXPECT_TRUE(calls.empty());

  for (std::size_t i = 0; i < std::size(ids); ++i) pool.Unsubscribe(ids[i], On(recorders[i]));
  for (int id : ids) Throw(id);
  EXPECT_TRUE(calls.empty());
}

// Unsubscribes everything on the first call and, one level down, throws again.
struct Unsubscriber {
  Pool* pool;
  Recorder* other;
  std::vector<std::string>* calls;
  int depth = 0;
  void OnEvent(const void*, IdArgs& e) {
    calls->push_back("unsub:" + std::to_string(e.id));
    // Only the first call goes on. If the inner throw did reach this handler again, it would stop
    // here instead of nesting without end, and the extra entry would fail the test.
    if (depth++ > 0) return;
    pool->Unsubscribe(e.id, Pool::Handler::Bind<&Unsubscriber::OnEvent>(*this));
    pool->Unsubscribe(e.id, On(*other));
    // The inner throw needs its own argument, because the outer one still has to pass e to the
    // handler after this one.
    auto inner = ReferencePool::Acquire<IdArgs>();
    inner->id = e.id;
    pool->Throw(nullptr, std::move(inner));  // sees the new, empty list
    calls->push_back("inner done");
  }
};

TEST_F(EventPoolTest, AListReplacedInANestedThrowStaysWholeForTheOuterOne) {
  // One small id and one far id, so that both kinds of storage are covered.
  for (int id : {7, 9000}) {
    SCOPED_TRACE(id);
    calls.clear();
    Recorder after{"after", &calls};
    Unsubscriber unsub{&pool, &after, &calls};
    pool.Subscribe(id, Pool::Handler::Bind<&Unsubscriber::OnEvent>(unsub));
    pool.Subscribe(id, On(after));
    Throw(id);
    // Nothing stands between the first two entries because the inner throw found no handlers.
    // after still runs although it is already unsubscribed, as the outer throw walks the list it
    // began with.
    EXPECT_EQ(calls, (std::vector<std::string>{"unsub:" + std::to_string(id), "inner done",
                                               "after:" + std::to_string(id)}));
    calls.clear();
    Throw(id);
    EXPECT_TRUE(calls.empty());
  }
}

// The only handler of its id: replaces itself by another and, one level down, throws again.
struct LoneReplacer {
  Pool* pool;
  Recorder* next;
  std::vector<std::string>* calls;
  int depth = 0;
  void OnEvent(const void*, IdArgs& e) {
    calls->push_back("lone:" + std::to_string(e.id));
    // As in Unsubscriber, this keeps a handler that is reached again from nesting without end.
    if (depth++ > 0) return;
    pool->Unsubscribe(e.id, Pool::Handler::Bind<&LoneReplacer::OnEvent>(*this));
    pool->Subscribe(e.id, On(*next));
    auto inner = ReferencePool::Acquire<IdArgs>();
    inner->id = e.id;
    pool->Throw(nullptr, std::move(inner));  // sees the new list
    calls->push_back("inner done");
  }
};

TEST_F(EventPoolTest, AnOnlyHandlerThatReplacesItselfAndThrowsAgainSeesTheNewListInside) {
  for (int id : {7, 9000}) {
    SCOPED_TRACE(id);
    calls.clear();
    Recorder next{"next", &calls};
    LoneReplacer lone{&pool, &next, &calls};
    pool.Subscribe(id, Pool::Handler::Bind<&LoneReplacer::OnEvent>(lone));
    Throw(id);
    const std::string tag = std::to_string(id);
    // next runs once, called by the inner throw and so before "inner done". The outer throw's list
    // held only the replaced handler, so it does not call next a second time.
    EXPECT_EQ(calls, (std::vector<std::string>{"lone:" + tag, "next:" + tag, "inner done"}));
    calls.clear();
    Throw(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"next:" + tag}));
    // next ends with this round while the pool lives on, so its handler must be removed here.
    pool.Unsubscribe(id, On(next));
  }
}

// Subscribes to far ids while it is called, so the table of small ids grows (and moves) under
// the running throw.
struct Grower {
  Pool* pool;
  Recorder* far;
  std::vector<std::string>* calls;
  void OnEvent(const void*, IdArgs& e) {
    calls->push_back("grower:" + std::to_string(e.id));
    // Adds forty ids, 100 to 4000 in steps of 100, none of them the id being thrown.
    for (int id = 100; id < 4096; id += 100) pool->Subscribe(id, On(*far));
  }
};

TEST_F(EventPoolTest, HandlersSubscribingElsewhereDuringAThrowDoNotDisturbIt) {
  // The grower alone, then first of three: the handlers after it are still called once each.
  for (const int followers : {0, 2}) {
    SCOPED_TRACE(followers);
    Pool fresh;  // its table holds two ids, so the grower's subscriptions move it
    calls.clear();
    Recorder far{"far", &calls};
    Grower grower{&fresh, &far, &calls};
    std::vector<Recorder> after;
    after.reserve(2);
    for (int i = 0; i < followers; ++i) after.push_back(Recorder{"after" + std::to_string(i), &calls});
    fresh.Subscribe(1, Pool::Handler::Bind<&Grower::OnEvent>(grower));
    for (Recorder& r : after) fresh.Subscribe(1, On(r));
    // Does what the fixture's Throw does, but on the fresh pool.
    const auto throwOn = [&](int id) {
      auto e = ReferencePool::Acquire<IdArgs>();
      e->id = id;
      fresh.Throw(nullptr, std::move(e));
    };
    throwOn(1);
    std::vector<std::string> expected{"grower:1"};
    for (const Recorder& r : after) expected.push_back(r.name + ":1");
    EXPECT_EQ(calls, expected);
    calls.clear();
    // 4000 is the last id the grower took, so reaching it shows that subscriptions made during the
    // throw were kept as the table grew.
    throwOn(4000);
    EXPECT_EQ(calls, (std::vector<std::string>{"far:4000"}));
  }
}

struct ShutterDown {
  Pool* pool;
  std::vector<std::string>* calls;
  void OnEvent(const void*, IdArgs&) {
    calls->push_back("shutdown");
    // Drops all subscriptions, its own included, while the throw that called it is still walking
    // its list.
    pool->Shutdown();
  }
};

TEST_F(EventPoolTest, AShutdownDuringAThrowLetsTheThrowFinishAndDropsEverythingAfter) {
  Recorder small{"small", &calls};
  Recorder large{"large", &calls};
  ShutterDown shutter{&pool, &calls};
  pool.Subscribe(3, Pool::Handler::Bind<&ShutterDown::OnEvent>(shutter));
  pool.Subscribe(3, On(small));
  pool.Subscribe(123456, On(large));
  Throw(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"shutdown", "small:3"}));
  calls.clear();
  Throw(3);
  // Shows that the shutdown also dropped the far id, which had no part in the running throw.
  Throw(123456);
  EXPECT_TRUE(calls.empty());
  // The pool is usable again afterwards.
  pool.Subscribe(123456, On(large));
  Throw(123456);
  EXPECT_EQ(calls, (std::vector<std::string>{"large:123456"}));
}

}  // namespace
