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

class IdArgs : public IReference {
 public:
  virtual int Id() const { return id; }
  void ClearRef() override { id = 0; }
  int id = 0;
};

using Pool = EventPool<IdArgs>;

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
  const int ids[] = {0, 1, 4095, 4096, 70000, -1, -4096, 2147483647, -2147483647 - 1};
  std::vector<Recorder> recorders;
  recorders.reserve(std::size(ids));
  for (int id : ids) recorders.push_back(Recorder{std::to_string(id), &calls});
  for (std::size_t i = 0; i < std::size(ids); ++i) pool.Subscribe(ids[i], On(recorders[i]));

  for (std::size_t i = 0; i < std::size(ids); ++i) {
    SCOPED_TRACE(ids[i]);
    calls.clear();
    Throw(ids[i]);
    EXPECT_EQ(calls, (std::vector<std::string>{recorders[i].name + ":" + std::to_string(ids[i])}));
    EXPECT_TRUE(pool.Check(ids[i], On(recorders[i])));
  }
  calls.clear();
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
    if (depth++ > 0) return;
    pool->Unsubscribe(e.id, Pool::Handler::Bind<&Unsubscriber::OnEvent>(*this));
    pool->Unsubscribe(e.id, On(*other));
    auto inner = ReferencePool::Acquire<IdArgs>();
    inner->id = e.id;
    pool->Throw(nullptr, std::move(inner));  // sees the new, empty list
    calls->push_back("inner done");
  }
};

TEST_F(EventPoolTest, AListReplacedInANestedThrowStaysWholeForTheOuterOne) {
  for (int id : {7, 9000}) {
    SCOPED_TRACE(id);
    calls.clear();
    Recorder after{"after", &calls};
    Unsubscriber unsub{&pool, &after, &calls};
    pool.Subscribe(id, Pool::Handler::Bind<&Unsubscriber::OnEvent>(unsub));
    pool.Subscribe(id, On(after));
    Throw(id);
    EXPECT_EQ(calls, (std::vector<std::string>{"unsub:" + std::to_string(id), "inner done",
                                               "after:" + std::to_string(id)}));
    calls.clear();
    Throw(id);
    EXPECT_TRUE(calls.empty());
  }
}

struct ShutterDown {
  Pool* pool;
  std::vector<std::string>* calls;
  void OnEvent(const void*, IdArgs&) {
    calls->push_back("shutdown");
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
  Throw(123456);
  EXPECT_TRUE(calls.empty());
  // The pool is usable again afterwards.
  pool.Subscribe(123456, On(large));
  Throw(123456);
  EXPECT_EQ(calls, (std::vector<std::string>{"large:123456"}));
}

}  // namespace
